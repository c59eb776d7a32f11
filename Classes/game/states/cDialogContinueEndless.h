#pragma once
#include <cstdint>

#include "core/cDialogBase.h"

namespace engine {
class Node;
class TextBitmap;
}  // namespace engine

// Offered by the main menu while an endless run is saved: a new run, or the
// saved one, free once its deadline (m_lastTimeEndless) has passed and until
// then for coins. The continue button counts the seconds down live. Answers:
// 0 closed, 1 new run, 2 continue for free, 3 continue for a price.
class cDialogContinueEndless : public cDialogBase {
  public:
    enum Answer { ANSWER_CLOSE = 0, ANSWER_NEW_GAME = 1, ANSWER_CONTINUE_FREE = 2, ANSWER_CONTINUE_PAID = 3 };
    static constexpr const char* LAYOUT = "dlgContinueEndless.ExportJson";
    // The longest a saved run waits before continuing is free, in ms.
    static constexpr int64_t CONTINUE_WINDOW_MS = 240000;
    static constexpr float INFO_LINE_WIDTH = 400.f;
    static constexpr float COUNTDOWN_SCALE = 0.7f;

    static cDialogContinueEndless* create();
    bool init() override;

    void show(engine::Node* parent) { addOver(parent); }
    void handleContinueEndless(int) {}

    void onEnter() override;
    void frameUpdate(float dt) override { update(dt); }
    // Every frame while shown: the continue caption, a countdown until the deadline.
    void update(float dt);
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    // The free continue has come: the deadline lies before now.
    static bool isContinueFree();

  private:
    void showContinueCaption();

    engine::TextBitmap* m_lbInfo = nullptr;
    engine::TextBitmap* m_lbContinue = nullptr;
};
