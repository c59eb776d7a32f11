#pragma once
#include <functional>

#include "core/cDialogBase.h"

class cSoundManagement;
namespace engine {
class Node;
}

// The pause menu: the music and sound volumes on two sliders, and three
// answers, 0 resume (the menu then hides itself), 1 main menu and 2 restart
// (the menu stays open under whatever the answer shows). Opening it saves
// everything, and so does every move of a slider.
//
// A level holds the open menu by a plain pointer, so the menu tells it when
// it stops being open: the closed event runs once, when the menu starts to
// hide or, failing that, when it leaves the scene. open() never makes a second
// menu over a screen that has one open, and close() may be called any number
// of times: a level that follows these never reaches a menu that is gone.
class cDialogIGM : public cDialogBase {
  public:
    using ClosedEvent = std::function<void(cDialogIGM* menu)>;
    enum Answer { ANSWER_RESUME = 0, ANSWER_MAIN_MENU = 1, ANSWER_RESTART = 2 };
    static constexpr const char* LAYOUT = "dlgIGM.ExportJson";
    // Above every other layer of the level but its confirm dialog.
    static constexpr int Z_ORDER = 100000;

    static cDialogIGM* create();
    bool init() override;

    // The menu open over parent, if any (one that is hiding does not count).
    static cDialogIGM* findOpen(engine::Node* parent);
    // The menu open over parent, or else a new one with this handler and
    // closed event, added to parent at Z_ORDER. Null for a null parent or a
    // menu that cannot be made.
    static cDialogIGM* open(engine::Node* parent, Handle handle, ClosedEvent onClosed);

    void setOnClosed(ClosedEvent onClosed) { m_onClosed = std::move(onClosed); }
    // Hides the menu (its hide timeline, then it leaves its parent) and runs
    // the closed event; a menu already closing is left alone.
    void close();
    // close() was called, or the hide timeline plays (a Hide from elsewhere).
    bool isClosing() const;

    void onEnter() override;
    void onExit() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;
    // The sliders' events; only a change of percent (event 0) acts.
    void sliderEventMusic(engine::Widget* sender, int type);
    void sliderEventSound(engine::Widget* sender, int type);

  private:
    void reportClosed();
    void setVolumeFromSlider(engine::Widget* sender, int type, int& volume,
                             void (cSoundManagement::*apply)(float));

    ClosedEvent m_onClosed;
    bool m_isClosing = false;
    bool m_isClosedReported = false;
};
