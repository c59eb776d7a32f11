// The friends' scores before a level: the rows in their stable order, the
// player's own row, pictures from the writable folder, play and back, and a
// load that never answers.

#include "engine/label.h"
#include "engine/render/renderer.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "social/FriendsScoresView.h"
#include "views_test_env.h"

namespace {

class FriendsScores : public SocialViewsTest {
  protected:
    engine::Node* screen() {
        setGameState(STATE_MAIN_MENU);
        frames(2);
        return curLayer;
    }
    FriendsScoresView* openScores(engine::Node* parent, int level, FriendsScoresView::Completion play = {}) {
        FriendsScoresView* view = FriendsScoresView::create(level, false, std::move(play));
        EXPECT_NE(view, nullptr);
        if (!view) return nullptr;
        view->show(parent);
        frames(40);
        return view;
    }
    struct Row {
        std::string rank, name, score;
        bool yellow;
        bool picture;
    };
    // The rows from the top.
    static std::vector<Row> rows(FriendsScoresView* view) {
        std::vector<std::pair<float, engine::Node*>> found;
        for (engine::Node* child : view->list()->innerContainer()->children())
            found.emplace_back(-child->positionY(), child);
        std::sort(found.begin(), found.end());
        std::vector<Row> out;
        for (const auto& [y, node] : found) {
            Row r{"", "", "", false, false};
            std::vector<engine::Label*> labels;
            for (engine::Node* part : node->children()) {
                if (auto* l = dynamic_cast<engine::Label*>(part)) labels.push_back(l);
                if (dynamic_cast<engine::Sprite*>(part)) r.picture = true;
            }
            if (labels.size() == 3) {
                r.rank = labels[0]->string();
                r.name = labels[1]->string();
                r.score = labels[2]->string();
                r.yellow = labels[1]->color() == engine::Color3(255, 255, 0);
            }
            out.push_back(r);
        }
        return out;
    }
    static std::string text(const std::vector<Row>& rows) {
        std::string s;
        for (const Row& r : rows)
            s += r.rank + " " + r.name + " " + r.score + (r.yellow ? " (yellow)" : "") + "\n";
        return s;
    }
};

TEST_F(FriendsScores, RowsComeHighestFirstEqualScoresInIdOrderTheOwnRowInYellow) {
    writePicture(kKimId);
    start(kAccount);
    engine::Node* parent = screen();
    ScoreManager::getInstance()->friendsScores()[7] = {{kKimId, 300}, {kSamId, 120}, {kPlayerId, 300}};
    FriendsScoresView* view = openScores(parent, 7);
    ASSERT_NE(view, nullptr);
    // No score server answers: after the wait the table is shown as it stands.
    EXPECT_TRUE(view->loader()->isVisible());
    frames(static_cast<int>(FriendsScoresView::LOAD_TIMEOUT_SECONDS * 60));
    EXPECT_FALSE(view->loader()->isVisible());
    EXPECT_EQ(ScoreManager::getInstance()->pendingLoadCount(), 0u) << "the wait was given up";
    const std::vector<Row> shown = rows(view);
    EXPECT_EQ(text(shown), "1 You 300 (yellow)\n2 Kim Alder 300\n3 Sam Hollis 120\n");
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_FALSE(shown[0].picture);
    EXPECT_TRUE(shown[1].picture) << "Kim's cached picture";
    EXPECT_FALSE(shown[2].picture);
}

TEST_F(FriendsScores, SignedOutTheLoadAnswersAtOnceAndNoScoresLeaveAnEmptyList) {
    start();
    engine::Node* parent = screen();
    FriendsScoresView* view = openScores(parent, 3);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->loader()->isVisible());
    EXPECT_TRUE(rows(view).empty());
    EXPECT_FLOAT_EQ(view->list()->innerSize().height, view->list()->size().height);
}

TEST_F(FriendsScores, PlayRunsTheCompletionOnceAndBackNever) {
    start();
    engine::Node* parent = screen();
    int played = 0;
    FriendsScoresView* view = openScores(parent, 3, [&played] { ++played; });
    tapOn(view, "btnBack");
    frames(40);
    EXPECT_EQ(played, 0);
    EXPECT_EQ(childOf<FriendsScoresView>(parent), nullptr);

    view = openScores(parent, 3, [&played] { ++played; });
    tapOn(view, "btnPlay");
    tapOn(view, "btnPlay");  // while it shrinks away
    frames(40);
    EXPECT_EQ(played, 1);
    EXPECT_EQ(childOf<FriendsScoresView>(parent), nullptr);
}

TEST_F(FriendsScores, ATouchOutsideThePanelDoesNothing) {
    start();
    engine::Node* parent = screen();
    FriendsScoresView* view = openScores(parent, 3);
    tap(engine::Vec2(790, 470));
    frames(40);
    EXPECT_EQ(childOf<FriendsScoresView>(parent), view);
}

TEST_F(FriendsScores, AViewClosedBeforeTheScoresCameDropsItsWait) {
    start(kAccount);
    engine::Node* parent = screen();
    FriendsScoresView* view = openScores(parent, 3);
    ASSERT_EQ(ScoreManager::getInstance()->pendingLoadCount(), 1u);
    tapOn(view, "btnBack");
    frames(40);
    EXPECT_EQ(childOf<FriendsScoresView>(parent), nullptr);
    EXPECT_EQ(ScoreManager::getInstance()->pendingLoadCount(), 0u) << "no answer can reach the gone view";
}

}  // namespace

namespace {

// The view with three rows, drawn to <build>/snapshots/socialviews/ for
// looking at: the rows sit in the list's dark well, the own one in yellow.
TEST_F(FriendsScores, SnapshotOfThreeRows) {
    writePicture(kKimId);
    start(kAccount);
    engine::Node* parent = screen();
    ScoreManager::getInstance()->friendsScores()[7] = {{kKimId, 300}, {kSamId, 120}, {kPlayerId, 300}};
    FriendsScoresView* view = openScores(parent, 7);
    frames(static_cast<int>(FriendsScoresView::LOAD_TIMEOUT_SECONDS * 60));
    ASSERT_EQ(rows(view).size(), 3u);
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    renderer->renderScene(scene(), nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/socialviews";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/friends_scores.png"));
}

}  // namespace
