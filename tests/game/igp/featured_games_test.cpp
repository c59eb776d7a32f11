#include <ostream>
#include <string>
#include <vector>

#include "core/igp/cIGPFeatures.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "engine/ui/image_view.h"
#include "igp_test_env.h"

namespace {

// The game's own configuration: three games, a change every 4 seconds.
const char* const kPicture1 = "IGPFeature_orchard_siege.png";
const char* const kPicture2 = "IGPFeature_pond_patrol.png";
const char* const kPicture3 = "IGPFeature_sky_garden.png";

struct ButtonCase {
    const char* button;
    int code;
    int featureAfter;  // from game 2 (index 1)
    bool staysOnScreen;
};

void PrintTo(const ButtonCase& c, std::ostream* out) {
    *out << c.button;
}

const ButtonCase kButtons[] = {
    {"btn_exit", cIGPFeatures::CODE_EXIT, 1, true},
    {"btn_cancel", cIGPFeatures::CODE_CANCEL, 1, false},
    {"btn_try", cIGPFeatures::CODE_TRY, 1, true},
    {"btn_next", cIGPFeatures::CODE_NEXT, 2, true},
    {"btn_prev", cIGPFeatures::CODE_PREVIOUS, 0, true},
};

// A configuration of the test's own: what the dialog keeps and does with it.
struct ConfigCase {
    const char* why;
    const char* params;  // null: no file
    const char* links;
    int count;
    float seconds;
    std::vector<std::string> keptLinks;
    const char* logged;
};

void PrintTo(const ConfigCase& c, std::ostream* out) {
    *out << c.why;
}

const char* const kTwoLinksOutOfOrder =
    "<params><link id=\"IGP_2\" data=\"https://two.example\"/><link id=\"IGP_4\" data=\"https://four.example\"/>"
    "<link id=\"IGP_1\" data=\"https://one.example\"/><link id=\"IGP_1\" data=\"https://late.example\"/></params>";

const ConfigCase kConfigs[] = {
    {"the ids decide, not the order; ids past the count are left out; the first of an id wins",
     "<params><param count=\"3\" time=\"4\"/></params>", kTwoLinksOutOfOrder, 3, 4.f,
     {"https://one.example", "https://two.example", ""}, nullptr},
    {"no parameters file: no game", nullptr, kTwoLinksOutOfOrder, 0, 1.f, {}, "no game is featured"},
    {"a count of 0", "<params><param count=\"0\" time=\"4\"/></params>", kTwoLinksOutOfOrder, 0, 4.f, {}, nullptr},
    {"a negative count gives no game", "<params><param count=\"-7\" time=\"4\"/></params>", kTwoLinksOutOfOrder, 0,
     4.f, {}, "count -7 is outside"},
    {"a huge count is clamped", "<params><param count=\"1000000000\" time=\"4\"/></params>", kTwoLinksOutOfOrder, 50,
     4.f, {}, "count 1000000000 is outside"},
    {"a time of 0 would change every frame", "<params><param count=\"2\" time=\"0\"/></params>", kTwoLinksOutOfOrder, 2,
     1.f, {"https://one.example", "https://two.example"}, "time \"0\" is outside"},
    {"a time that is no number", "<params><param count=\"2\" time=\"nan\"/></params>", kTwoLinksOutOfOrder, 2, 1.f,
     {"https://one.example", "https://two.example"}, "is outside"},
    {"a time of an hour", "<params><param count=\"2\" time=\"3600\"/></params>", kTwoLinksOutOfOrder, 2, 60.f,
     {"https://one.example", "https://two.example"}, "is outside"},
    {"no link file leaves the links empty", "<params><param count=\"2\" time=\"4\"/></params>", nullptr, 2, 4.f,
     {"", ""}, "IGPLink_Android.xml is missing"},
};

}  // namespace

class FeaturedGamesTest : public PromotionTest {
  protected:
    void TearDown() override {
        dialog.reset();
        PromotionTest::TearDown();
    }
    // Shown as a menu shows it: created for the language, handler set, added.
    cIGPFeatures* open(int language = 0) {
        dialog = cIGPFeatures::create(language);
        EXPECT_NE(dialog.get(), nullptr);
        if (!dialog) return nullptr;
        dialog->SetCallback([this](int code) { codes.push_back(code); });
        scene->addChild(dialog.get(), 10000);
        return dialog.get();
    }
    std::string picture() const { return dialog->getGameImage()->imageSource().name; }
    void press(const char* name) { tap(centreOf(dialog->getWidgetFromLayoutRoot(name))); }
    // A localised image's frame: the title inside dialog_bg, a caption inside its button.
    std::string frameOf(const char* parent, const char* image) {
        engine::Widget* w = parent ? cUtils::seekWidget(dialog->getRootWidget(), 3, "dialog_bg", parent, image)
                                   : cUtils::seekWidget(dialog->getRootWidget(), 2, "dialog_bg", image);
        auto* view = dynamic_cast<engine::ImageView*>(w);
        return view ? view->imageSource().name : "(none)";
    }

    engine::RefPtr<cIGPFeatures> dialog;  // the menu keeps it
    std::vector<int> codes;
};

TEST_F(FeaturedGamesTest, ShowsTheSecondGameAtOnceAndChangesOnItsOwnEveryFourSeconds) {
    open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getFeatureCount(), 3);
    EXPECT_EQ(picture(), kPicture2);
    runUntil(3.9);
    EXPECT_EQ(picture(), kPicture2);
    runUntil(4.1);
    EXPECT_EQ(picture(), kPicture3);
    runUntil(8.1);
    EXPECT_EQ(picture(), kPicture1);

    dialog->Hide();
    runUntil(9);
    EXPECT_EQ(dialog->parent(), nullptr);
    runUntil(30);
    EXPECT_EQ(dialog->getCurrentFeature(), 0) << "no change while off the screen";
    scene->addChild(dialog.get(), 10000);
    EXPECT_EQ(picture(), kPicture2) << "showing again goes on with the game after the current one";
    runUntil(34.1);
    EXPECT_EQ(picture(), kPicture3) << "one chain of changes, not two";
    runUntil(37.9);
    EXPECT_EQ(picture(), kPicture3);
}

TEST_F(FeaturedGamesTest, NextAndPreviousWrapRoundAndLeaveTheRhythmAlone) {
    open();
    ASSERT_TRUE(dialog);
    runUntil(0.5);  // the show timeline is over
    press("btn_next");
    EXPECT_EQ(picture(), kPicture3);
    press("btn_next");
    EXPECT_EQ(picture(), kPicture1) << "next on the last game shows the first";
    press("btn_prev");
    EXPECT_EQ(picture(), kPicture3) << "previous on the first game shows the last";
    EXPECT_EQ(codes, (std::vector<int>{3, 3, 4}));
    runUntil(4.1);
    EXPECT_EQ(picture(), kPicture1) << "the automatic change comes 4 s after the showing, as before";
}

TEST_F(FeaturedGamesTest, EachButtonActsThenTellsTheOwnerItsCode) {
    for (const ButtonCase& c : kButtons) {
        SCOPED_TRACE(::testing::PrintToString(c));
        codes.clear();
        open();
        ASSERT_TRUE(dialog);
        runUntil(0);
        tick(kShowTicks);
        ASSERT_EQ(dialog->getCurrentFeature(), 1);
        press(c.button);
        EXPECT_EQ(codes, std::vector<int>{c.code});
        EXPECT_EQ(dialog->getCurrentFeature(), c.featureAfter);
        tick(kHideTicks);
        EXPECT_EQ(dialog->parent() != nullptr, c.staysOnScreen);
        if (dialog->parent()) dialog->removeFromParent();
    }
}

TEST_F(FeaturedGamesTest, ButtonsWaitForTheShowTimelineButThePictureDoesNot) {
    writeAsset(cIGPFeatures::LINKS_FILE, "<params><link id=\"IGP_2\" data=\"ftp://two.example\"/></params>");
    open();
    ASSERT_TRUE(dialog);
    for (const char* b : {"btn_exit", "btn_cancel", "btn_try", "btn_next", "btn_prev"}) press(b);
    EXPECT_TRUE(codes.empty());
    EXPECT_EQ(dialog->getCurrentFeature(), 1);
    EXPECT_EQ(dialog->parent(), scene);
    tap(centreOf(dialog->getGameImage()));
    EXPECT_TRUE(logs.contains("\"ftp://two.example\" is neither https:// nor market://"))
        << "the picture's tap tries the link at once, and a link of another scheme is refused";
    EXPECT_TRUE(codes.empty()) << "the picture tells the owner nothing";
}

TEST_F(FeaturedGamesTest, TheLanguageSwapsTheTitleAndTheThreeCaptions) {
    open(0);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(frameOf(nullptr, "[f]IGP_feature_Title"), "IGP_feature_Title.png") << "language 0: the layout's own";
    EXPECT_EQ(frameOf("btn_try", "[f]Text_try"), "Text_try.png");

    dialog->SetLanguage(1);
    EXPECT_EQ(dialog->getLanguage(), 1);
    const std::string code = cUtils::getLanguageName(1);
    EXPECT_EQ(frameOf(nullptr, "[f]IGP_feature_Title"), "IGP_feature_Title_" + code + ".png");
    EXPECT_EQ(frameOf("btn_try", "[f]Text_try"), "Text_try_" + code + ".png");
    EXPECT_EQ(frameOf("btn_exit", "[f]Text_exit"), "Text_exit_" + code + ".png");
    EXPECT_EQ(frameOf("btn_cancel", "[f]Text_cancel"), "Text_cancel_" + code + ".png");
    for (const char* f : {"IGP_feature_Title_", "Text_try_", "Text_exit_", "Text_cancel_"})
        EXPECT_TRUE(engine::SpriteFrameCache::instance().hasFrame(f + code + ".png")) << f << " is drawn";
    dialog->removeFromParent();

    dialog = cIGPFeatures::create(1);
    ASSERT_TRUE(dialog);
    EXPECT_EQ(frameOf("btn_exit", "[f]Text_exit"), "Text_exit_" + code + ".png") << "create(1) loads them too";
}

TEST_F(FeaturedGamesTest, WithoutAGameTheDialogStillAnswersAndIndexesNothing) {
    writeAsset(cIGPFeatures::PARAMS_FILE, "<params><param count=\"0\" time=\"0\"/></params>");
    open();
    ASSERT_TRUE(dialog);
    tick(kShowTicks);
    EXPECT_EQ(picture(), "");
    for (const char* b : {"btn_next", "btn_prev", "btn_try", "btn_exit"}) press(b);
    tap(centreOf(dialog->getGameImage()));
    runUntil(120);
    EXPECT_EQ(codes, (std::vector<int>{3, 4, 2, 0}));
    EXPECT_EQ(dialog->getCurrentFeature(), 0);
    EXPECT_EQ(picture(), "");
}

class FeaturedGamesConfigTest : public FeaturedGamesTest, public ::testing::WithParamInterface<ConfigCase> {};

TEST_P(FeaturedGamesConfigTest, ReadsOnlyWhatIsSafe) {
    const ConfigCase& c = GetParam();
    if (!c.params || !c.links) {
        // Only the test's folder, holding the layout: the game's files are not found.
        writeAsset("igp/IGPFeature.ExportJson", readAll(std::string(LAWN_RES_DIR) + "/igp/IGPFeature.ExportJson"));
        engine::FileUtils::instance().setSearchPaths({own.path()});
    }
    if (c.params) writeAsset(cIGPFeatures::PARAMS_FILE, c.params);
    if (c.links) writeAsset(cIGPFeatures::LINKS_FILE, c.links);
    open();
    ASSERT_TRUE(dialog);
    EXPECT_EQ(dialog->getFeatureCount(), c.count);
    EXPECT_FLOAT_EQ(dialog->getChangeTime(), c.seconds);
    if (!c.keptLinks.empty()) {
        EXPECT_EQ(dialog->getLinks(), c.keptLinks);
    }
    EXPECT_EQ(dialog->getLinks().size(), static_cast<std::size_t>(c.count));
    EXPECT_EQ(dialog->getImages().size(), static_cast<std::size_t>(c.count));
    if (c.logged) {
        EXPECT_TRUE(logs.contains(c.logged));
    }
    const int before = dialog->getCurrentFeature();
    runUntil(c.seconds * 0.5);
    EXPECT_EQ(dialog->getCurrentFeature(), before) << "no change before its time";
    tick(kShowTicks);
    press("btn_next");
    press("btn_try");
    runUntil(c.seconds + 0.2);
    if (c.count > 1) {
        EXPECT_NE(dialog->getCurrentFeature(), (before + 1) % c.count) << "the change came";
    }
}

INSTANTIATE_TEST_SUITE_P(Configs, FeaturedGamesConfigTest, ::testing::ValuesIn(kConfigs));

TEST_F(FeaturedGamesTest, TheLayoutHoldsEveryWidgetTheDialogAsksFor) {
    engine::RefPtr<engine::Widget> root(engine::LayoutReader::loadWidget("igp/IGPFeature.ExportJson"));
    ASSERT_TRUE(root);
    engine::TimelineManager& timelines = engine::TimelineManager::instance();
    EXPECT_TRUE(timelines.hasTimeline(root.get(), cIGPFeatures::LAYOUT, "show"));
    EXPECT_TRUE(timelines.hasTimeline(root.get(), cIGPFeatures::LAYOUT, "hide"));
    EXPECT_TRUE(root->isTouchEnabled()) << "the full-screen root keeps touches from the menu below";
    const std::pair<const char*, const char*> widgets[] = {
        {"dialog_bg", "img_game"},        {"dialog_bg", "[f]IGP_feature_Title"}, {"dialog_bg", "btn_prev"},
        {"dialog_bg", "btn_next"},        {"btn_try", "[f]Text_try"},            {"btn_exit", "[f]Text_exit"},
        {"btn_cancel", "[f]Text_cancel"},
    };
    for (const auto& [parent, name] : widgets) {
        SCOPED_TRACE(name);
        engine::Widget* p = engine::findWidgetByName(root.get(), parent);
        ASSERT_NE(p, nullptr);
        EXPECT_NE(engine::findChildWidgetByName(p, name), nullptr) << "directly inside " << parent;
    }
}
