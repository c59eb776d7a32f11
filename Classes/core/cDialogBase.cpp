#include "core/cDialogBase.h"

#include "engine/log.h"

int cDialogBase::answerOf(const engine::Widget* sender, std::initializer_list<ButtonAnswer> buttons) {
    if (!sender) return -1;
    for (const ButtonAnswer& b : buttons)
        if (sender->name() == b.button) return b.answer;
    return -1;
}

void cDialogBase::answer(int answer) {
    keepUntilFrameEnd(this);
    if (!m_handle) return;
    // A copy: the handler may give the dialog another one.
    Handle handle = m_handle;
    handle(answer);
}

bool cDialogBase::answerAndClose(const engine::Widget* sender, std::initializer_list<ButtonAnswer> buttons) {
    const int code = answerOf(sender, buttons);
    if (code < 0) return false;
    answer(code);
    close();
    return true;
}

bool cDialogBase::addOver(engine::Node* parent) {
    const char* layout = getLayoutName().empty() ? "(no layout)" : getLayoutName().c_str();
    if (!parent) {
        engine::Log::error("cDialogBase", "%s: no screen to show the dialog over", layout);
        return false;
    }
    if (this->parent()) {
        engine::Log::debug("cDialogBase", "%s: the dialog is shown already", layout);
        return false;
    }
    parent->addChild(this);
    return true;
}
