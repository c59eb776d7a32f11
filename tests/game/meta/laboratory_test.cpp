// The laboratory on the game's layout: every recipe as a table (what it
// costs, whether its button shows, what an exchange gives and takes), the
// exchange's effects, and the close that hands the saving to the owner, who
// writes the items, the raw items and the coins in one commit.

#include <ostream>
#include <string>
#include <vector>

#include "core/SaveStore.h"
#include "dialog_test_env.h"
#include "engine/anim/armature.h"
#include "engine/ui/text_bitmap.h"
#include "game/meta/cLaboratory.h"
#include "layout_check.h"

namespace {

struct RecipeCase {
    const char* panel;
    int eye, brain, heart;  // its cost
    int item;               // the stock index it gives one of, or -1 for coins
    int coins;
};

void PrintTo(const RecipeCase& c, std::ostream* out) {
    *out << c.panel;
}

const RecipeCase kRecipes[] = {
    {"PRODUCT_HAMMER", 5, 0, 0, 3, 0}, {"PRODUCT_LIGHT", 0, 5, 0, 0, 0},
    {"PRODUCT_BRAIN", 3, 3, 0, 4, 0},  {"PRODUCT_LAWNMOWER", 0, 4, 4, 1, 0},
    {"PRODUCT_BOLT", 5, 0, 5, 2, 0},   {"PRODUCT_HOLYLEAF", 3, 3, 3, 5, 0},
    {"PRODUCT_POTION", 5, 5, 5, 6, 0}, {"PRODUCT_COIN", 10, 10, 10, -1, 350},
};

std::vector<int> itemsNow() {
    return std::vector<int>(m_items_number, m_items_number + NUM_ITEMS);
}

}  // namespace

class LaboratoryTest : public DialogTest {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;
        DialogTest::SetUp();
        engine::KeyValueStore::instance().open(data.path() + "/store.db");
        lab = cLaboratory::create();
        ASSERT_TRUE(lab);
        lab->setHandle([this](int code) { heard.push_back(code); });
    }
    void TearDown() override {
        lab = nullptr;
        engine::KeyValueStore::instance().close();
        DialogTest::TearDown();
    }
    void setRaw(int eye, int brain, int heart) {
        m_raw_items_number[0] = eye;
        m_raw_items_number[1] = brain;
        m_raw_items_number[2] = heart;
    }
    void open() {
        scene->addChild(lab.get(), 10000);
        tick(kShowTicks + 2);
        recorder()->clearCalls();
    }
    engine::Widget* exchangeButton(const char* panel) {
        return engine::findWidgetByName(widget(lab.get(), panel), "btnExchange");
    }
    // A touch on the recipe's button, whether the list shows it or not (a
    // person would scroll to it first).
    void exchange(const char* panel) {
        lab->touchEvent(exchangeButton(panel), engine::TouchEventType::Ended);
    }
    std::vector<std::string> shownButtons() {
        std::vector<std::string> shown;
        for (const RecipeCase& r : kRecipes)
            if (exchangeButton(r.panel)->isVisible()) shown.push_back(r.panel);
        return shown;
    }
    std::string count(const char* label) {
        auto* text = dynamic_cast<engine::TextBitmap*>(widget(lab.get(), label));
        return text ? text->string() : "(no text)";
    }

    engine::RefPtr<cLaboratory> lab;
    std::vector<int> heard;
};

TEST_F(LaboratoryTest, ItsLayoutHoldsEveryRecipeIconCountAndButton) {
    using K = engine::WidgetKind;
    checkDialogLayout(cLaboratory::LAYOUT, {{"lbCurrentEye", K::TextBitmap},
                                            {"lbCurrentBrain", K::TextBitmap},
                                            {"lbCurrentHeart", K::TextBitmap},
                                            {"Scrollbar", K::ListView},
                                            {"btnClose", K::Button},
                                            {"btnTutorials", K::Button}});
    for (const char* icon : {"HAMMER_ICON", "LIGHT_ICON", "BRAIN_ICON", "LAWN_ICON", "BOLT_ICON", "HOLY_ICON",
                             "POTION_ICON", "COIN_ICON"})
        EXPECT_NE(widget(lab.get(), icon), nullptr) << icon;
    for (const RecipeCase& r : kRecipes) {
        SCOPED_TRACE(r.panel);
        ASSERT_NE(exchangeButton(r.panel), nullptr);
        EXPECT_EQ(exchangeButton(r.panel)->kind(), K::Button);
    }
}

class LaboratoryRecipe : public LaboratoryTest, public ::testing::WithParamInterface<RecipeCase> {};

TEST_P(LaboratoryRecipe, PaysWithExactlyItsCostAndGivesItsGain) {
    const RecipeCase& r = GetParam();
    setRaw(r.eye + 1, r.brain + 2, r.heart + 3);
    m_currentCoin = 100;
    std::vector<int> items = itemsNow();
    open();
    ASSERT_TRUE(exchangeButton(r.panel)->isVisible());
    exchange(r.panel);
    EXPECT_EQ(m_raw_items_number[0], 1);
    EXPECT_EQ(m_raw_items_number[1], 2);
    EXPECT_EQ(m_raw_items_number[2], 3);
    if (r.item >= 0) items[r.item] += 1;
    EXPECT_EQ(itemsNow(), items);
    EXPECT_EQ(m_currentCoin, 100 + r.coins);
    EXPECT_EQ(count("lbCurrentEye"), "X1");
    EXPECT_EQ(count("lbCurrentBrain"), "X2");
    EXPECT_EQ(count("lbCurrentHeart"), "X3");
    EXPECT_FALSE(exchangeButton(r.panel)->isVisible()) << "not enough left for a second one";
    EXPECT_EQ(recorder()->callsOf(engine::AudioCallKind::PlayEffect).size(), 1u);
    EXPECT_NE(
        recorder()->callsOf(engine::AudioCallKind::PlayEffect)[0].path.find(SOUND_LIST[SOUND_LAB_EXCHANGE]),
        std::string::npos);
}

TEST_P(LaboratoryRecipe, OneShortOfAnyPartOfItsCostItsButtonHidesAndATouchChangesNothing) {
    const RecipeCase& r = GetParam();
    const int cost[3] = {r.eye, r.brain, r.heart};
    for (int raw = 0; raw < 3; ++raw) {
        if (cost[raw] == 0) continue;  // a cost of nothing is no condition
        SCOPED_TRACE(raw);
        setRaw(r.eye, r.brain, r.heart);
        m_raw_items_number[raw] -= 1;
        const std::vector<int> items = itemsNow();
        const int coins = m_currentCoin;
        lab->loadRawItem();
        EXPECT_FALSE(exchangeButton(r.panel)->isVisible());
        exchange(r.panel);
        EXPECT_EQ(itemsNow(), items);
        EXPECT_EQ(m_currentCoin, coins);
        EXPECT_GE(m_raw_items_number[raw], 0);
    }
}

INSTANTIATE_TEST_SUITE_P(Recipes, LaboratoryRecipe, ::testing::ValuesIn(kRecipes));

TEST_F(LaboratoryTest, EachButtonShowsExactlyWhileItsRecipeIsAffordable) {
    setRaw(5, 5, 4);
    open();
    EXPECT_EQ(shownButtons(), (std::vector<std::string>{"PRODUCT_HAMMER", "PRODUCT_LIGHT", "PRODUCT_BRAIN",
                                                        "PRODUCT_LAWNMOWER", "PRODUCT_HOLYLEAF"}));
    setRaw(3, 3, 0);
    lab->loadRawItem();
    exchange("PRODUCT_BRAIN");
    EXPECT_EQ(m_raw_items_number[0] + m_raw_items_number[1] + m_raw_items_number[2], 0);
    EXPECT_EQ(shownButtons(), std::vector<std::string>{});
}

TEST_F(LaboratoryTest, AnExchangeBouncesItsIconAndPlaysTheEffectThere) {
    setRaw(5, 0, 0);
    open();
    engine::Widget* icon = widget(lab.get(), "HAMMER_ICON");
    exchange("PRODUCT_HAMMER");
    EXPECT_FLOAT_EQ(icon->scale(), 2.f);
    ASSERT_NE(lab->effectArmature(), nullptr);
    EXPECT_TRUE(lab->effectArmature()->isVisible());
    EXPECT_TRUE(lab->effectArmature()->animation().isPlaying());
    const engine::Vec2 at = lab->effectArmature()->parent()->toWorldSpace(lab->effectArmature()->position());
    EXPECT_NEAR(at.x, centreOf(icon).x, 1.f);
    EXPECT_NEAR(at.y, centreOf(icon).y, 1.f);
    tick(40);
    EXPECT_FLOAT_EQ(icon->scale(), 1.f);
}

TEST_F(LaboratoryTest, ExchangesStayInMemoryUntilTheOwnerSavesThemAtTheClose) {
    setRaw(10, 10, 10);
    m_currentCoin = 100;
    RMS_Save(RMS_COIN);
    RMS_Save(RMS_RAW_ITEMS);
    // The owner's handle for the close saves what the visit changed.
    lab->setHandle([this](int code) {
        heard.push_back(code);
        if (code == cLaboratory::CODE_CLOSE) cLaboratory::saveExchanges();
    });
    open();
    exchange("PRODUCT_COIN");
    EXPECT_EQ(m_currentCoin, 450) << "the coins come at once";
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    EXPECT_EQ(store.getInt("highscore", -1), 100) << "and are not saved while the laboratory is open";
    EXPECT_EQ(store.getInt("rawItemNumber0", -1), 10);
    tap(centreOf(widget(lab.get(), "btnClose")));
    EXPECT_EQ(heard, std::vector<int>{cLaboratory::CODE_CLOSE});
    EXPECT_NE(lab->parent(), nullptr) << "the handle hears it before the laboratory hides";
    EXPECT_EQ(store.getInt("highscore", -1), 450);
    for (int raw = 0; raw < 3; ++raw) EXPECT_EQ(store.getInt("rawItemNumber" + std::to_string(raw), -1), 0);
    tick(kHideTicks + 2);
    EXPECT_EQ(lab->parent(), nullptr);
}

TEST_F(LaboratoryTest, TheTutorialButtonAsksTheOwnerForTheTutorial) {
    open();
    tap(centreOf(widget(lab.get(), "btnTutorials")));
    EXPECT_EQ(heard, std::vector<int>{cLaboratory::CODE_TUTORIALS});
    EXPECT_TRUE(logs.contains("hackyhack: click lab tutorials"));
    EXPECT_NE(lab->parent(), nullptr);
}
