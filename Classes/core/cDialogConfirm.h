#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/cState.h"

namespace engine {
class TextBitmap;
}

// The shared message box: a one- or two-line message with either a single
// close button or a yes/no pair, chosen by a preset number. A screen creates
// one, keeps it attached and invisible over itself, and for each question sets
// a preset and a handler and makes it visible. An answer makes the dialog
// invisible again (it stays attached) and reports 1 yes, 2 no or 0 close.
class cDialogConfirm : public cState {
  public:
    using Handle = std::function<void(int answer)>;

    enum Answer { ANSWER_CLOSE = 0, ANSWER_YES = 1, ANSWER_NO = 2 };
    // The coin price of one life, printed by presets 25 to 27.
    static constexpr int LIFE_PRICE = 125;
    static constexpr float CONTENT_LINE_WIDTH = 400.f;

    static cDialogConfirm* create();
    bool init() override;

    // Chooses the texts and buttons of a preset; does not make the dialog visible.
    void setTypeDialog(int type);
    void setHandle(Handle handle) { m_handle = std::move(handle); }
    // The number presets 4 and 14 print; set it before choosing them.
    void setLevelMustUnlock(int level) { m_levelMustUnlock = level; }
    // Replaces the one-line message.
    void setText(const std::string& text);
    int getType() const { return m_type; }

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    // The leaderboard-reset reward for a rank (preset 0).
    static int getRewardForRank(int rank);
    // Whole seconds from now until the endless continue deadline; 0 once it
    // has passed, so the price derived from it is never negative.
    static int64_t getContinueEndlessSeconds();
    // The coin price of continuing the endless run now: twice the seconds left.
    static int64_t getContinueEndlessPrice();

  private:
    void showOneLine(const std::string& text);
    void showTwoLines(const char* upperKey, const char* lowerKey);
    void showButtons(bool yesNo);
    void setWidgetVisible(const char* name, bool visible);

    Handle m_handle;
    int32_t m_levelMustUnlock = 0;
    engine::TextBitmap* m_lbContent = nullptr;
    engine::TextBitmap* m_lbContent2 = nullptr;
    engine::TextBitmap* m_lbContent3 = nullptr;
    int32_t m_type = 0;
};
