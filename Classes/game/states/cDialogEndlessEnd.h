#pragma once

#include "core/cDialogBase.h"

namespace engine {
class Node;
class TextBitmap;
}  // namespace engine

// The end of an endless run: "btnRetry" answers 0, "btnEndGame" 1; either
// hides the dialog. The endless level makes one at its entry and keeps it.
class cDialogEndlessEnd : public cDialogBase {
  public:
    enum Answer { ANSWER_RETRY = 0, ANSWER_END_GAME = 1 };
    static constexpr const char* LAYOUT = "dlgEndless.ExportJson";
    static constexpr float INFO_LINE_WIDTH = 500.f;

    static cDialogEndlessEnd* create();
    bool init() override;

    void show(engine::Node* parent) { addOver(parent); }
    void handleContinueEndless(int) {}

    void onEnter() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    engine::TextBitmap* m_lbInfo = nullptr;
};
