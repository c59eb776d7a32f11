#pragma once

#include "core/cDialogBase.h"
#include "engine/ref.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

// The new thing a won level brings. Its icon drops on the lawn where the last
// zombie fell, fades in, jumps and waits; a tap (not while paused) sends it
// away and answers 1 when it has gone. The screen then shows the
// announcement (this dialog: picture, name, description), whose "btnOK"
// answers 0; the announcement does not close itself.
//
// Timings from the drop: the icon is invisible for 2.5 s, fades in over
// 0.3 s (it takes a tap only once fully shown) and lands 1 s after that; a
// tap scales it up, moves it to the middle and fades it out over 1 s.
class cDialogNewItem : public cDialogBase {
  public:
    enum Answer { ANSWER_OK = 0, ANSWER_ICON_TAPPED = 1 };
    static constexpr const char* LAYOUT = "dlgNewItem.ExportJson";
    // The icon's order on the screen it drops on.
    static constexpr int ICON_Z_ORDER = 10000;
    static constexpr float DROP_DELAY = 2.5f;
    static constexpr float FADE_IN_TIME = 0.3f;
    static constexpr float JUMP_TIME = 1.f;

    static cDialogNewItem* create();
    bool init() override;
    ~cDialogNewItem() override;

    // Fills the announcement and the icon for a new-item id (NewItemTable.h);
    // -1 leaves both as they are, and so does an id outside the table (logged).
    void setNewItem(int id);
    // Drops the icon at (x, y) on parent.
    void dropNewItem(engine::Node* parent, int x, int y);
    // The icon's touch callback.
    void touchNewItem(engine::Widget* sender, engine::TouchEventType type);
    // The end of the icon's exit: answers 1 and takes the icon off its parent.
    void removeItemParent();
    // Adds the announcement to parent.
    void show(engine::Node* parent) { addOver(parent); }

    // True while the icon of the new-item dialog made last lies on a screen.
    static bool isNewItemDropped();
    int newItemId() const { return m_id; }
    engine::Button* itemIcon() const { return m_itemIcon.get(); }

    void onEnter() override;
    void onExit() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    engine::RefPtr<engine::Button> m_itemIcon;
    int m_id = -1;
    static cDialogNewItem* s_latest;
};
