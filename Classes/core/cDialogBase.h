#pragma once
#include <functional>
#include <initializer_list>

#include "core/cState.h"

namespace engine {
class Node;
}

// What the level's dialogs share: the answer callback their screen gives them,
// the choice of an answer by the released button's name, and closing by the
// hide timeline.
class cDialogBase : public cState {
  public:
    using Handle = std::function<void(int answer)>;

    void setHandle(Handle handle) { m_handle = std::move(handle); }
    bool hasHandle() const { return static_cast<bool>(m_handle); }
    // Plays the hide timeline; the dialog leaves its parent at its end.
    void close() { Hide(nullptr); }
    // Adds the dialog to parent at the default order, above what parent holds.
    // A null parent, or a dialog that is shown already, is logged and left
    // alone; true when the dialog was added.
    bool addOver(engine::Node* parent);

  protected:
    struct ButtonAnswer {
        const char* button;
        int answer;
    };

    // A touch a dialog acts on: a touch-ended event on a widget, once the show
    // timeline has ended.
    bool isStartedRelease(const engine::Widget* sender, engine::TouchEventType type) const {
        return CanStart() && type == engine::TouchEventType::Ended && sender;
    }
    // The answer of the button sender is, or -1.
    static int answerOf(const engine::Widget* sender, std::initializer_list<ButtonAnswer> buttons);
    // Calls the handler with answer, if one is set. The dialog stays alive to
    // the end of the frame, since handlers often drop the screen that holds it.
    void answer(int answer);
    // When sender is one of buttons: answers its code, then closes. False
    // (nothing done) for any other widget.
    bool answerAndClose(const engine::Widget* sender, std::initializer_list<ButtonAnswer> buttons);

    Handle m_handle;
};
