// What the level selection and the three pop-ups load is shipped: the
// layout with its timelines and widgets, every picture, font and text.

#include "game/menus/StateLevelSelect.h"
#include "game/meta/GetLivesView.h"
#include "layout_check.h"
#include "social/FriendsScoresView.h"
#include "social/InboxView.h"
#include "views_test_env.h"

namespace {

class ScreenAssets : public SocialViewsTest {};

TEST_F(ScreenAssets, TheLevelSelectionLayoutHasItsTimelinesAndWidgets) {
    start();
    checkDialogLayout("uiLevelSelect_Classic_1.ExportJson",
                      {
                          {"pnLevelSelect", engine::WidgetKind::Panel},
                          {"pageViewLevel", engine::WidgetKind::PageView},
                          {"btn_right", engine::WidgetKind::Button},
                          {"btn_left", engine::WidgetKind::Button},
                          {"btnBack", engine::WidgetKind::Button},
                          {"lbNumberCup", engine::WidgetKind::Text},
                          {"title", engine::WidgetKind::ImageView},
                          {"imgTitle", engine::WidgetKind::TextBitmap},
                      });
}

TEST_F(ScreenAssets, NothingTheScreensAskForIsMissing) {
    writePicture(kSamId);
    start(kAccount + "request 7002_1 " + kSamId + " give Sam Hollis\nrequest 7001_1 " + kKimId +
          " ask Kim Alder\n");
    ScoreManager::getInstance()->friendsScores()[1] = {{kSamId, 10}, {kPlayerId, 5}};
    logs.clear();
    m_levelSave = 2;
    setGameState(STATE_LEVEL_SELECT);
    frames(2);
    GetLivesView::create()->show(scene());
    InboxView::create()->show(scene());
    FriendsScoresView::create(1, false, {})->show(scene());
    frames(40);
    std::string errors;
    for (const engine::LogRecord& r : logs.records())
        if (r.level == engine::LogLevel::Error) errors += r.tag + ": " + r.message + "\n";
    EXPECT_EQ(errors, "");
}

}  // namespace
