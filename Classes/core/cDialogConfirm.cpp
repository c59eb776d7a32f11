/*
 * Shows the player a question or a notice, reusing one dialog for many types. setTypeDialog looks
 * the type up in a table of presets, fills one or two lines of text and shows either Yes and No or
 * a lone Close button. touchEvent hides the dialog and passes the answer to the handler. Texts are
 * built during setTypeDialog, so the values they use, such as m_levelMustUnlock and
 * m_lastTimeEndless, must be set before it.
 */
#include "core/cDialogConfirm.h"

#include "core/SaveStore.h"
#include "core/TextFormat.h"
#include "core/cUserProfiles.h"
#include "core/cUtils.h"
#include "engine/bitmap_label.h"
#include "engine/log.h"
#include "engine/ui/text_bitmap.h"

namespace {

constexpr const char* kTag = "cDialogConfirm";
constexpr const char* kLayout = "dlgConfirm.ExportJson";

// What a preset fills its text with.
enum class Values { None, RankReward, LevelMustUnlock, ContinueEndless, LifePrice };

// One row per dialog type. A row with yesNo false gets only the Close button.
struct Preset {
    int type;
    bool yesNo;
    // One line: key. Two lines: key over lowerKey. Neither: the text is kept.
    const char* key;
    const char* lowerKey;
    Values values;
};

// Rows are found by their type field, not by position, so gaps in the numbering are fine. Each
// text must have conversions that match its Values, or TextFormat shows it unfilled.
constexpr Preset kPresets[] = {
    {0, true, "TXT_CONFIRM_RESET_LEADERBOARD", nullptr, Values::RankReward},
    {1, true, "TXT_UPDATE_NEW_VERSION", nullptr, Values::None},
    {2, false, "TXT_INFO_UNLOCK_PUZZLE", nullptr, Values::None},
    {3, false, "TXT_MUST_UNLOCK_PUZZLE", "TXT_MUST_UNLOCK_PUZZLE_DESC", Values::None},
    {4, false, "TXT_UNLOCK_LV_PUZZLE", nullptr, Values::LevelMustUnlock},
    {5, true, "TXT_CONFIRM_RESET_DATA", nullptr, Values::None},
    {6, false, "TXT_RESET_INFO", nullptr, Values::None},
    {8, false, nullptr, nullptr, Values::None},
    {9, false, "TXT_REWARD_FAIL", nullptr, Values::None},
    {12, false, "TXT_REWARD_CONNECT", nullptr, Values::None},
    {13, false, "TXT_RESTORE_SUCCESS", nullptr, Values::None},
    {14, false, "TXT_LABORATORY_TUTORIALS", nullptr, Values::LevelMustUnlock},
    {15, false, "TXT_MUST_UNLOCK_ENDLESS", "TXT_MUST_UNLOCK_ENDLESS_DESC", Values::None},
    {16, true, "TXT_CONTINUE_DESC", nullptr, Values::ContinueEndless},
    {17, true, "TXT_RESET_ENDLESS", nullptr, Values::None},
    {18, true, "TXT_QUIT_ENDLESS", nullptr, Values::None},
    {19, true, "TXT_QUIT_GAME_PLAY", nullptr, Values::None},
    {20, false, "TXT_THANK_RATE", nullptr, Values::None},
    {21, false, "TXT_THANK_LIKE", nullptr, Values::None},
    {22, true, "TXT_ADCOLONY_CONFIRM", nullptr, Values::None},
    {24, true, "TXT_ASKING_RATING_TOP", "TXT_ASKING_RATING_BOTTOM", Values::None},
    {25, true, "TXT_NO_ENOUGH_COINS", nullptr, Values::LifePrice},
    {26, true, "TXT_BUY_LIFE_CONFIRMATION", nullptr, Values::LifePrice},
    {27, false, "TXT_NO_ENOUGH_LIVES", nullptr, Values::LifePrice},
    {28, false, "TXT_MAX_LIVES", nullptr, Values::None},
};

const Preset* findPreset(int type) {
    for (const Preset& p : kPresets)
        if (p.type == type) return &p;
    // Not an error: setTypeDialog then keeps the current text and shows Close.
    return nullptr;
}

engine::TextBitmap* findContentLabel(cDialogConfirm* dialog, const char* name) {
    auto* text = dialog->getWidgetAs<engine::TextBitmap>(name);
    // A missing label does not make init fail. The member stays null, which is why each use of a
    // label tests it first.
    if (!text) {
        engine::Log::error(kTag, "%s has no bitmap-font text %s; its messages are not shown", kLayout, name);
        return nullptr;
    }
    // Long messages wrap inside the box instead of running past it.
    text->labelRenderer()->setLineWidth(cDialogConfirm::CONTENT_LINE_WIDTH);
    text->labelRenderer()->setAlignment(engine::TextHAlign::Center);
    return text;
}

}  // namespace

cDialogConfirm* cDialogConfirm::create() {
    return createWithInit<cDialogConfirm>();
}

bool cDialogConfirm::init() {
    if (!cState::init(kLayout)) return false;
    m_lbContent = findContentLabel(this, "lbContent");
    m_lbContent2 = findContentLabel(this, "lbContent_2");
    m_lbContent3 = findContentLabel(this, "lbContent_3");
    return true;
}

// Coins by leaderboard place: rank 3 gives 3000, rank 57 gives 2000 and rank 101 gives 1000.
int cDialogConfirm::getRewardForRank(int rank) {
    switch (rank) {
        case 1:
            return 5000;
        case 2:
            return 4000;
        case 3:
            return 3000;
        default:
            return rank <= 100 ? 2000 : 1000;
    }
}

// Whole seconds left until m_lastTimeEndless, which is in milliseconds: 90500 ms left counts as 90
// seconds.
int64_t cDialogConfirm::getContinueEndlessSeconds() {
    int64_t remaining = 0;
    // A stored deadline far in the past would overflow the difference; it has passed all the same.
    if (__builtin_sub_overflow(m_lastTimeEndless, cUtils::currentTimeMillis(), &remaining)) return 0;
    const int64_t seconds = remaining / 1000;  // truncated toward zero
    // After the deadline the continue is free: a negative price would pay the player.
    return seconds > 0 ? seconds : 0;
}

// Two per second left, so 90 seconds cost 180. The price falls as time passes, so a later call may
// return less than the dialog showed.
int64_t cDialogConfirm::getContinueEndlessPrice() {
    return 2 * getContinueEndlessSeconds();
}

void cDialogConfirm::setTypeDialog(int type) {
    m_type = type;
    // Asked on every call, as the leaderboard-reset question may come at any time.
    const int rank = cUserProfiles::getInstance()->getRank();

    // The dialog is reused, and an earlier two-line type may have hidden the main label, so each
    // call starts from the one-line arrangement.
    if (m_lbContent) m_lbContent->setVisible(true);
    if (m_lbContent2) m_lbContent2->setVisible(false);
    if (m_lbContent3) m_lbContent3->setVisible(false);

    const Preset* preset = findPreset(type);
    // Two-line texts are shown as they stand; the row's values are used only for a single line.
    if (preset && preset->key && preset->lowerKey) {
        showTwoLines(preset->key, preset->lowerKey);
    } else if (preset && preset->key) {
        const char* text = cUtils::getText(preset->key);
        switch (preset->values) {
            case Values::None:
                showOneLine(text);
                break;
            case Values::RankReward:
                showOneLine(TextFormat::format(text, {getRewardForRank(rank)}));
                break;
            case Values::LevelMustUnlock:
                showOneLine(TextFormat::format(text, {m_levelMustUnlock}));
                break;
            case Values::ContinueEndless: {
                // Read once, so the seconds and the price in the text agree even if the clock
                // ticks over between them.
                const long long seconds = getContinueEndlessSeconds();
                showOneLine(TextFormat::format(text, {seconds, 2 * seconds}));
                break;
            }
            case Values::LifePrice:
                showOneLine(TextFormat::format(text, {LIFE_PRICE}));
                break;
        }
    }
    // A type without a row gets Close, so the dialog can still be dismissed.
    showButtons(preset && preset->yesNo);
}

// Writes only the main label, which a two-line type hides. For a text of your own, choose a type
// without a key, such as 8; setTypeDialog then leaves the text alone.
void cDialogConfirm::setText(const std::string& text) {
    if (m_lbContent) m_lbContent->setString(text);
}

void cDialogConfirm::showOneLine(const std::string& text) {
    setText(text);
}

void cDialogConfirm::showTwoLines(const char* upperKey, const char* lowerKey) {
    if (m_lbContent) m_lbContent->setVisible(false);
    if (m_lbContent2) {
        m_lbContent2->setString(cUtils::getText(upperKey));
        m_lbContent2->setVisible(true);
    }
    if (m_lbContent3) {
        m_lbContent3->setString(cUtils::getText(lowerKey));
        m_lbContent3->setVisible(true);
    }
}

// The two sets of buttons are never shown together, and a button missing from the layout is
// skipped.
void cDialogConfirm::showButtons(bool yesNo) {
    setWidgetVisible("btnYes", yesNo);
    setWidgetVisible("btnNo", yesNo);
    setWidgetVisible("btnClose", !yesNo);
}

void cDialogConfirm::setWidgetVisible(const char* name, bool visible) {
    if (engine::Widget* widget = getWidgetFromLayoutRoot(name)) widget->setVisible(visible);
}

void cDialogConfirm::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    // Only a finished touch counts, and only while CanStart() holds.
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    // Stays attached for the next question; the handler may ask it at once.
    setVisible(false);
    // Stays -1 for a widget with another name; the dialog is then hidden but no answer is
    // reported.
    int answer = -1;
    if (sender->name() == "btnYes") answer = ANSWER_YES;
    if (sender->name() == "btnNo") answer = ANSWER_NO;
    if (sender->name() == "btnClose") answer = ANSWER_CLOSE;
    if (answer < 0 || !m_handle) return;
    // The handler may drop the screen that holds this dialog.
    engine::RefPtr<cDialogConfirm> keep(this);
    // Calls a copy, because the handler may assign a new m_handle for its next question and so
    // destroy the function that is still running.
    Handle handle = m_handle;
    handle(answer);
}
