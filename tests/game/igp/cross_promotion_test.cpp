#include <ostream>
#include <string>
#include <vector>

#include "core/igp/cIGPTop.h"
#include "engine/image.h"
#include "engine/ui/button.h"
#include "igp_test_env.h"

namespace {

// The game's own configuration: three games, in this order.
const char* const kGame1 = "uiIGPTop/igp_orchard_siege.png";
const char* const kGame2 = "uiIGPTop/igp_pond_patrol.png";
const char* const kGame3 = "uiIGPTop/igp_sky_garden.png";
const char* const kOwnLook = "uiIGPTop/igp_more_games.png";

// What the button shows at one moment after entering the scene.
struct RotationRow {
    const char* why;
    double seconds;
    const char* image;
    int minOpacity;
    int maxOpacity;
};

void PrintTo(const RotationRow& row, std::ostream* out) {
    *out << row.why << " (" << row.seconds << " s)";
}

const RotationRow kRotation[] = {
    {"the layout's own look until the first change", 4.9, kOwnLook, 255, 255},
    {"the first change fades the own look out after 5 s", 5.5, kOwnLook, 60, 200},
    {"game 2 fades in in the change's second second", 6.5, kGame2, 60, 200},
    {"game 2 stands once the change is over", 7.2, kGame2, 255, 255},
    {"game 2 stands until the next change", 14.9, kGame2, 255, 255},
    {"game 2 fades out 10 s after the first change", 15.5, kGame2, 60, 200},
    {"game 3 fades in", 16.5, kGame3, 60, 200},
    {"game 3 stands", 24.9, kGame3, 255, 255},
    {"the list wraps round: game 1 after game 3", 27.2, kGame1, 255, 255},
    {"and game 2 again", 37.2, kGame2, 255, 255},
};

std::string openUrl(const std::string& link) {
    return "AndroidManager.openUrl(\"" + link + "\")";
}

std::string configWith(const std::vector<std::pair<std::string, std::string>>& games) {
    std::string xml = "<params>\n";
    for (const auto& [link, image] : games) xml += "  <link data=\"" + link + "\" img=\"" + image + "\"/>\n";
    return xml + "</params>\n";
}

// A configuration outside the game's: what the button shows, keeps and opens.
struct ConfigCase {
    const char* why;
    const char* config;  // null: no file
    int games;
    bool shown;
    const char* imageAfterChange;  // what the first change shows; null when there is no change
    const char* opened;            // the link a press opens; null for none
    const char* logged;            // part of an error line the case logs; null for none
};

void PrintTo(const ConfigCase& c, std::ostream* out) {
    *out << c.why;
}

const ConfigCase kConfigs[] = {
    {"no file: nothing to promote", nullptr, 0, false, nullptr, nullptr, "no game is promoted"},
    {"no link element", "<params><other data=\"https://x.example\"/></params>", 0, false, nullptr, nullptr,
     "lists no game"},
    {"not XML", "<params><link", 0, false, nullptr, nullptr, "malformed"},
    {"a script link is never opened", "<params><link data=\"javascript:alert(1)\" img=\"uiIGPTop/igp_sky_garden.png\"/></params>",
     1, true, kGame3, nullptr, "is neither https:// nor market://"},
    {"a local file link is never opened", "<params><link data=\"file:///data/data/x\" img=\"\"/></params>", 1, true, "",
     nullptr, "is neither https:// nor market://"},
    {"a plain http link is never opened", "<params><link data=\"http://example.com/game\" img=\"\"/></params>", 1, true,
     "", nullptr, "is neither https:// nor market://"},
    {"an intent link is never opened", "<params><link data=\"intent://scan#Intent;end\"/></params>", 1, true, "",
     nullptr, "is neither https:// nor market://"},
    {"a game without a picture still rotates and opens", "<params><link data=\"market://details?id=a.b\"/></params>",
     1, true, "", "market://details?id=a.b", nullptr},
    {"a picture above the assets shows nothing",
     "<params><link data=\"https://a.example/g\" img=\"../../../etc/passwd\"/></params>", 1, true, "",
     "https://a.example/g", "is not a path inside the assets"},
    {"an absolute picture path shows nothing", "<params><link data=\"https://a.example/g\" img=\"/etc/hosts\"/></params>",
     1, true, "", "https://a.example/g", "is not a path inside the assets"},
    {"a picture that is not an image shows nothing",
     "<params><link data=\"https://a.example/g\" img=\"uiIGPTop/IGPOfflineConfig_Android.xml\"/></params>", 1, true,
     "", "https://a.example/g", "does not decode"},
    {"an empty picture file shows nothing",
     "<params><link data=\"https://a.example/g\" img=\"uiIGPTop/empty.png\"/></params>", 1, true, "",
     "https://a.example/g", "is missing or empty"},
    {"a picture file above a mebibyte is not even decoded",
     "<params><link data=\"https://a.example/g\" img=\"uiIGPTop/huge.png\"/></params>", 1, true, "",
     "https://a.example/g", "bytes, above"},
    {"a picture wider than allowed shows nothing",
     "<params><link data=\"https://a.example/g\" img=\"uiIGPTop/wide.png\"/></params>", 1, true, "",
     "https://a.example/g", "above 1024x1024"},
};

}  // namespace

class CrossPromotionTest : public PromotionTest {
  protected:
    // The button as a menu adds it: constructed, z-order 99999, added.
    cIGPTop* addButton() {
        auto* top = engine::makeAutoreleased<cIGPTop>();
        scene->addChild(top, 99999);
        return top;
    }
    static std::string shownImage(cIGPTop* top) { return top->getButton()->normalImage().name; }
    static int opacity(cIGPTop* top) { return top->getButton()->opacity(); }
    void press(cIGPTop* top) { tap(centreOf(top->getButton())); }
};

TEST_F(CrossPromotionTest, SitsInTheTopRightCornerShowingItsOwnLook) {
    cIGPTop* top = addButton();
    ASSERT_NE(top->getButton(), nullptr);
    EXPECT_TRUE(top->isVisible());
    EXPECT_TRUE(top->getButton()->isVisible());
    const engine::Rect box = top->getButton()->worldContentRect();
    EXPECT_FLOAT_EQ(box.maxX(), 800.f);
    EXPECT_FLOAT_EQ(box.maxY(), 480.f);
    EXPECT_EQ(shownImage(top), kOwnLook);
    EXPECT_EQ(top->getGameCount(), 3);
}

TEST_F(CrossPromotionTest, ChangesTheGameOnItsClockWithAFadeOutAndIn) {
    cIGPTop* top = addButton();
    for (const RotationRow& row : kRotation) {
        SCOPED_TRACE(::testing::PrintToString(row));
        runUntil(row.seconds);
        EXPECT_EQ(shownImage(top), row.image);
        EXPECT_GE(opacity(top), row.minOpacity);
        EXPECT_LE(opacity(top), row.maxOpacity);
    }
}

TEST_F(CrossPromotionTest, APressOpensTheShownOrComingGamesLinkThroughTheHost) {
    cIGPTop* top = addButton();
    runUntil(2);
    press(top);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{openUrl("market://details?id=com.vantrelix.orchardsiege")})
        << "before the first change, the first game's";

    runUntil(5.5);  // fading out the own look, game 2 coming
    press(top);
    EXPECT_EQ(hostCalls(), std::vector<std::string>{openUrl("market://details?id=com.vantrelix.pondpatrol")});

    runUntil(17.5);
    press(top);
    EXPECT_EQ(hostCalls(),
              std::vector<std::string>{openUrl("https://play.google.com/store/apps/details?id=com.vantrelix.skygarden")});
}

TEST_F(CrossPromotionTest, LeavingAndComingBackStartsTheRotationAgainFromTheFirstGame) {
    engine::RefPtr<cIGPTop> top(addButton());
    runUntil(17.5);  // game 3 shown
    ASSERT_EQ(shownImage(top.get()), kGame3);
    top->removeFromParent();
    EXPECT_TRUE(top->getLinkList().empty()) << "the lists go with the scene";
    runUntil(30);
    scene->addChild(top.get(), 99999);
    restartTime();
    runUntil(1);
    EXPECT_EQ(top->getCurrentIndex(), 0);
    EXPECT_EQ(shownImage(top.get()), kGame3) << "the last picture stays until the first change";
    press(top.get());
    EXPECT_EQ(hostCalls(), std::vector<std::string>{openUrl("market://details?id=com.vantrelix.orchardsiege")});
    runUntil(4.9);
    EXPECT_EQ(top->getCurrentIndex(), 0) << "the first change waits its 5 s again";
    runUntil(7.2);
    EXPECT_EQ(shownImage(top.get()), kGame2);
}

TEST_F(CrossPromotionTest, AMenuThatHidesItKeepsItHidden) {
    cIGPTop* top = addButton();
    top->setVisible(false);
    runUntil(7.2);
    EXPECT_FALSE(top->isVisible());
    press(top);
    EXPECT_TRUE(hostCalls().empty());
}

TEST_F(CrossPromotionTest, AtMostFiftyGamesAreRead) {
    std::vector<std::pair<std::string, std::string>> games;
    for (int i = 0; i < 60; ++i) games.emplace_back("https://g.example/" + std::to_string(i), "");
    writeAsset(cIGPTop::CONFIG, configWith(games));
    cIGPTop* top = addButton();
    EXPECT_EQ(top->getGameCount(), 50);
    EXPECT_EQ(top->getLinkList().size(), 50u);
    EXPECT_EQ(top->getImageList().size(), 50u);
    EXPECT_TRUE(logs.contains("more than 50 games"));
}

class CrossPromotionConfigTest : public CrossPromotionTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(CrossPromotionConfigTest, UsesOnlyWhatIsSafeAndNeverIndexesAnEmptyList) {
    const ConfigCase& c = GetParam();
    if (c.config) {
        writeAsset(cIGPTop::CONFIG, c.config);
    } else {
        // Only the test's folder, holding the layout but no configuration.
        writeAsset(cIGPTop::LAYOUT, readAll(std::string(LAWN_RES_DIR) + "/" + cIGPTop::LAYOUT));
        engine::FileUtils::instance().setSearchPaths({own.path()});
    }
    engine::Image(2000, 10, std::vector<uint8_t>(2000 * 10 * 4, 200)).writePng(own.file("uiIGPTop/wide.png"));
    writeAll(own.file("uiIGPTop/empty.png"), "");
    writeAll(own.file("uiIGPTop/huge.png"), std::string((1u << 20) + 1, 'x'));
    engine::FileUtils::instance().purgeCachedEntries();

    cIGPTop* top = addButton();
    EXPECT_EQ(top->getGameCount(), c.games);
    EXPECT_EQ(top->getButton()->isVisible(), c.shown);
    runUntil(7.2);
    if (c.imageAfterChange) {
        EXPECT_EQ(shownImage(top), c.imageAfterChange);
    } else {
        EXPECT_EQ(shownImage(top), kOwnLook) << "no change";
    }
    top->onProcessClick();  // as a press would, even on a hidden button
    runUntil(45);
    top->onProcessClick();
    const std::vector<std::string> opened = hostCalls();
    if (c.opened) {
        EXPECT_EQ(opened, (std::vector<std::string>{openUrl(c.opened), openUrl(c.opened)}));
    } else {
        EXPECT_TRUE(opened.empty());
    }
    if (c.logged) {
        EXPECT_TRUE(logs.contains(c.logged)) << "a clear line says what was refused";
    }
}

INSTANTIATE_TEST_SUITE_P(Configs, CrossPromotionConfigTest, ::testing::ValuesIn(kConfigs));
