#pragma once
#include "core/cState.h"

namespace engine {
class ScrollView;
class TextBitmap;
}  // namespace engine

// One mail's full text, over the mailbox list. The list dialog owns it, sets
// the mail's index and adds it; "btnResume" hides it again, and the list
// keeps it for the next mail. A text taller than the view makes the view
// scroll.
class cMailInfoDialog : public cState {
  public:
    static constexpr const char* LAYOUT = "dlgMailBox_Content.ExportJson";
    static constexpr float CONTENT_WIDTH = 500.f;
    // A text up to this high fits the view as the layout draws it.
    static constexpr float VIEW_HEIGHT = 230.f;

    static cMailInfoDialog* create();
    bool init() override;
    void onEnter() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    void setMailIndex(int index) { m_mailIndex = index; }
    int getMailIndex() const { return m_mailIndex; }

  private:
    int m_mailIndex = 0;
    engine::TextBitmap* m_content = nullptr;
    engine::ScrollView* m_scroll = nullptr;
};
