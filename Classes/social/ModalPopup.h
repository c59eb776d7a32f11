#pragma once
// The node pop-ups a screen opens over itself (the lives view, the request
// inbox, the friends' scores): each opens from the window's centre with a
// small pop, shrinks away when it closes, and while it is open keeps every
// touch from the screen below. A view builds its panel centred on its own
// origin and calls addTouchCatchers and, when it waits for the host,
// addLoader.

#include "engine/geometry.h"
#include "engine/node.h"

namespace engine {
class Button;
class Sprite;
}  // namespace engine

class ModalPopup : public engine::Node {
  public:
    static constexpr float MOTION_SECONDS = 0.5f;
    static constexpr float CLOSED_SCALE = 0.1f;
    static constexpr int Z_ORDER = 10000;
    static constexpr float LOADER_TURN_SECONDS = 2.f;
    static constexpr const char* LOADER_FILE = "features/loader.png";

    // Places the view at the window's centre (in parent's space), pops it
    // open and adds it to parent at Z_ORDER.
    void show(engine::Node* parent);
    // Shrinks the view away and removes it from its parent; the catcher
    // takes no more touches from now on. A second call does nothing.
    virtual void hide();
    bool isHiding() const { return m_hiding; }

  protected:
    // Behind the panel: a catcher twice the window's size at z -2, placed at
    // catcherPosition, which closes the view on a touch that ends on it when
    // catcherCloses; and a blocker of the panel's size at z -1, which takes
    // the touches on the panel so that they never reach the catcher.
    void addTouchCatchers(engine::Size panelSize, engine::Vec2 catcherPosition, bool catcherCloses);
    // The spinning loader, at z 3 in the middle of panel, turning for ever.
    engine::Sprite* addLoader(engine::Node* panel);

    engine::Button* m_touchCatcher = nullptr;

  private:
    bool m_hiding = false;
};
