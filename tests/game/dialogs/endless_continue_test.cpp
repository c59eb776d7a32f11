#include <cstdio>
#include <string>

#include "core/GameStates.h"
#include "core/cDialogConfirm.h"
#include "dialog_test_env.h"
#include "engine/ui/text_bitmap.h"

// The price of continuing an endless run at once is twice the whole seconds
// left until the free continue. Once that deadline has passed the continue is
// free: the price is never negative, so paying it can never add coins.
namespace {

struct ContinueCase {
    // Milliseconds are cut down to whole seconds and then doubled: 15'900 gives 15 seconds and a
    // price of 30, not 31.
    int64_t deadlineFromNow;  // ms
    int64_t seconds;
    int64_t price;
};

const ContinueCase kCases[] = {
    {90'500, 90, 180},
    {15'900, 15, 30},
    {1'000, 1, 2},
    {999, 0, 0},  // under a second left: nothing to pay
    {0, 0, 0},
    {-10'000, 0, 0},  // passed: free, not -20
    {-1'700'000'000'000LL, 0, 0},
};

std::string continueText(long long seconds) {
    char buffer[512];
    // Both values go in as long long, seconds first and price second, so the conversions in the
    // text must keep that order and width.
    std::snprintf(buffer, sizeof buffer, cUtils::getText("TXT_CONTINUE_DESC"), seconds, 2 * seconds);
    return buffer;
}

}  // namespace

TEST_F(DialogTest, TheContinuePriceCountsTheWholeSecondsLeftAndIsNeverNegative) {
    cDialogConfirm* d = cDialogConfirm::create();
    ASSERT_NE(d, nullptr);
    scene->addChild(d, 10000);
    for (const ContinueCase& c : kCases) {
        SCOPED_TRACE(c.deadlineFromNow);
        m_lastTimeEndless = kNow + c.deadlineFromNow;
        EXPECT_EQ(cDialogConfirm::getContinueEndlessSeconds(), c.seconds);
        EXPECT_EQ(cDialogConfirm::getContinueEndlessPrice(), c.price);
        d->setTypeDialog(16);
        EXPECT_EQ(d->getWidgetAs<engine::TextBitmap>("lbContent")->string(), continueText(c.seconds));
    }
    // Subtracting a positive clock time from this value does not fit in int64_t, so the price must
    // come out as 0 without relying on that difference.
    m_lastTimeEndless = INT64_MIN;  // a corrupt save
    EXPECT_EQ(cDialogConfirm::getContinueEndlessPrice(), 0);
}
