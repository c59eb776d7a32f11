// The orders of the level: its entry steps, its exit steps and the steps of
// the battle frame. A level that notes each step as it starts shows which
// steps run in which situation, and what each step has done by the time the
// next one starts: every step's effect is absent when it starts and present
// when the step after it starts, and the effects come in the order the lists
// below give, so two steps that trade places are seen.

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/anim/armature_data_manager.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "engine/ui/button.h"
#include "game/actors/cDemoZombie.h"
#include "level_test_env.h"
#include "social/LivesManager.h"

namespace {

using Entry = StateGamePlay::EntryStep;
using Exit = StateGamePlay::ExitStep;
using Battle = StateGamePlay::BattleStep;

// Notes the battle steps by itself; what happens at an entry, exit or battle step beyond that is
// up to the callback a test hangs on it. Each callback may be left unset and is tested before the
// call, since calling an empty std::function throws.
class RecordingLevel : public StateGamePlay {
  public:
    void onEntryStep(EntryStep step) override {
        if (onEntry) onEntry(step);
    }
    void onExitStep(ExitStep step) override {
        if (onExit_) onExit_(step);
    }
    void onBattleStep(BattleStep step) override {
        // Noted before the callback runs, so the callback finds its own step at the back of the
        // list.
        battleSteps.push_back(step);
        if (onBattle) onBattle(step);
    }

    // The callbacks set by the tests hold references to locals of the test body, while the level
    // can live on into TearDown, so a test sets its callback back to nullptr before it returns.
    std::function<void(EntryStep)> onEntry;
    std::function<void(BattleStep)> onBattle;
    std::function<void(ExitStep)> onExit_;
    // Grows by every step of every frame from the entry on; a test that wants a single frame
    // clears it just before that frame.
    std::vector<BattleStep> battleSteps;
};

// One step's effect: what it leaves done for the steps after it.
template <class Step>
struct Effect {
    // Looked up in the recorded map by this value; the place of an effect in its list is a
    // separate index, used for the flags evaluate() returns.
    Step step;
    const char* what;
    // Asked at the start of every step, also long before its own, so it has to cope with nodes and
    // layouts that do not exist yet and answer false for them.
    std::function<bool()> done;
};

// Indexes the table by the enum's value, so the names have to stand in the order BattleStep
// declares its steps. The assert catches a step added or dropped without its name, but not two
// names that trade places.
const char* nameOf(Battle step) {
    static const char* const kNames[] = {
        "IntroPan", "Interrupt",     "Bullets",         "Cars",      "SunCount",       "EndIfOverOrPaused",
        "Suns",     "CardCooldowns", "EndBeforeBattle", "CarUsed",   "Waves",          "Tutorial",
        "SkySun",   "Plants",        "RawItemPanel",    "FogReturn", "ClearLaneFlags", "HideItemHighlight",
        "Zombies",  "Graves",        "Holes",           "Removals"};
    static_assert(sizeof kNames / sizeof kNames[0] == StateGamePlay::BATTLE_STEPS, "one name a step");
    return kNames[static_cast<int>(step)];
}

// Joins the names with single spaces, so that a failed comparison reads as step names and not as
// numbers: {Interrupt, SunCount} gives "Interrupt SunCount", and no steps give an empty string.
std::string names(const std::vector<Battle>& steps) {
    std::string out;
    for (Battle s : steps) out += std::string(out.empty() ? "" : " ") + nameOf(s);
    return out;
}

}  // namespace

// Builds a recording level by hand, enters it in one frame, and compares what was done at the
// start of each step with a list of expected effects. The entry and exit tests share checkOrder()
// for this; the battle tests use only the making and entering.
class StepOrder : public LevelTest {
  protected:
    // The level as the loading state would leave it prepared, entered as state 3.
    RecordingLevel* makeLevel(int level, int levelSave) {
        m_level = level;
        m_levelSave = levelSave;
        EXPECT_TRUE(cWaveManagement::getInstance()->loadLevel(level));
        // The sun layer and the preview crowd have to exist before the entry: the entry test's
        // effects call parent() on both at the very first step.
        m_batchNodeAnimSun = engine::Layer::create();
        m_demo_zombie = engine::makeAutoreleased<cDemoZombie>();
        currentState = STATE_GAME_PLAY;
        // Nothing has added the level to a scene yet. enter() does so, and no frame runs between
        // the two calls; a test uses the gap to set its callback and starting values.
        auto* recording = engine::makeAutoreleased<RecordingLevel>();
        curLayer = recording;
        return recording;
    }
    void enter(RecordingLevel* level) {
        engine::Scene* next = engine::Scene::create();
        next->addChild(level);
        engine::Director::instance().replaceScene(next);
        // The scene change takes place within this frame: when it is over the entry steps have run
        // and the first battle frame too, as the entry test checks.
        tick();
    }
    // Hides the fixture's enterLevel(), which goes through the loading state and waits for a
    // running level. Here the level is entered directly, so that it is the recording one.
    RecordingLevel* enterLevel(int level, int levelSave) {
        RecordingLevel* recording = makeLevel(level, levelSave);
        enter(recording);
        return recording;
    }

    // Checks that each effect is absent when its step starts and present when
    // the step after it starts (or once the whole sequence has run), and that
    // whenever one is looked at, the effects done are the first ones of the
    // list: things happen in the list's order, which is the order the level states.
    template <class Step>
    static void checkOrder(const std::vector<Effect<Step>>& effects,
                           const std::map<Step, std::vector<bool>>& seen, const std::vector<bool>& after,
                           int steps) {
        // The flags must read as a run of true followed by a run of false. Comparing neighbours is
        // enough, because any gap has a false directly before a true: {true, true, false} passes,
        // {true, false, true} fails at index 2. Lists of one or no effect pass.
        auto checkPrefix = [&effects](const std::vector<bool>& done, const std::string& when) {
            for (std::size_t e = 1; e < done.size(); ++e)
                EXPECT_FALSE(done[e] && !done[e - 1])
                    << when << ": " << effects[e].what << " came before " << effects[e - 1].what;
        };
        for (const auto& [step, done] : seen)
            checkPrefix(done, "at step " + std::to_string(static_cast<int>(step)));
        checkPrefix(after, "at the end");
        for (std::size_t e = 0; e < effects.size(); ++e) {
            const int step = static_cast<int>(effects[e].step);
            SCOPED_TRACE(effects[e].what);
            // A fatal failure leaves checkOrder() here, before at() would throw for a step that is
            // not in the map.
            ASSERT_TRUE(seen.count(effects[e].step)) << "step " << step << " never started";
            EXPECT_FALSE(seen.at(effects[e].step)[e]) << "done before its step";
            // Steps count from 0 without gaps, so the following one is step + 1, whether or not it
            // has an effect in the list. The last has no follower and is judged by the state after
            // the sequence: with 14 steps, step 13 looks at `after`.
            const bool last = step + 1 == steps;
            const std::vector<bool>& next = last ? after : seen.at(static_cast<Step>(step + 1));
            EXPECT_TRUE(next[e]) << "not done by the next step";
        }
    }
    // Asks every effect at one moment; the flag at index e belongs to effects[e], which
    // checkOrder() relies on.
    template <class Step>
    static std::vector<bool> evaluate(const std::vector<Effect<Step>>& effects) {
        std::vector<bool> out;
        for (const Effect<Step>& e : effects) out.push_back(e.done());
        return out;
    }
};

TEST_F(StepOrder, TheEntryStepsRunInTheirOrder) {
    RecordingLevel* level = makeLevel(8, 8);
    // Read before the level enters, as the mark the spent life is measured against.
    const int lives = LivesManager::getInstance()->getLives();
    // Leftovers of an earlier level, put there on purpose: with nothing selected and an empty
    // board, the effects of StartValues and ResetBoard would already hold before their steps and
    // the test would fail.
    m_typePlantSelected = 3;
    m_slot_plant.set(2, 3, true);
    // The fast speed has to be set before the entry for SpeedLook to have a picture to change.
    m_game_speed = 2;
    // Music started before the level must not count as the level's own.
    recorder().clearCalls();
    auto musicPlayed = [] { return !recorder().callsOf(engine::AudioCallKind::PlayMusic).empty(); };
    auto speedButtonImage = [level] {
        // The speed's picture is read from the widget named "btnDeletePlants". Until the layout is
        // found the name is empty, which differs from the fast picture's name, so the effect
        // counts as not done.
        auto* button = level->m_uiGamePlay
                           ? engine::findWidgetAs<engine::Button>(level->m_uiGamePlay, "btnDeletePlants")
                           : nullptr;
        return button ? button->normalImage().name : std::string();
    };
    const std::vector<Effect<Entry>> effects = {
        {Entry::SpendLife, "a life spent", [&] { return LivesManager::getInstance()->getLives() < lives; }},
        {Entry::EnterLayer, "the running level",
         [level] { return StateGamePlay::getInstance() == level && level->isRunning(); }},
        {Entry::LoadScene, "the scene file", [] { return _nodeGP != nullptr; }},
        {Entry::MakeGameNode, "the lawn's node", [level] { return level->m_gameNode != nullptr; }},
        {Entry::StartValues, "the selections cleared", [] { return m_typePlantSelected == -1; }},
        {Entry::FindBattleLayout, "the battle layout", [level] { return level->m_uiGamePlay != nullptr; }},
        {Entry::WireBattleLayout, "the number displays",
         [level] {
             engine::Widget* scores =
                 level->m_uiGamePlay ? engine::findWidgetByName(level->m_uiGamePlay, "[r]lbScores") : nullptr;
             return scores && scores->childByTag(cUtils::NUMBER_TEXT_TAG);
         }},
        {Entry::InitParts, "the lawn picture and the cards",
         [level] { return level->m_sprBackground != nullptr && !level->m_buttonBuy.empty(); }},
        {Entry::AddPreviewCrowd, "the preview crowd", [level] { return m_demo_zombie->parent() == level; }},
        {Entry::ResetBoard, "the board cleared", [] { return !m_slot_plant.get(2, 3); }},
        {Entry::AddSunLayer, "the sun layer",
         [] { return _nodeGP && m_batchNodeAnimSun->parent() == _nodeGP; }},
        {Entry::AddWarning, "the warning", [] { return static_cast<bool>(sprTextWarning); }},
        {Entry::MakeLanes, "the lanes", [] { return laneNode(0) != nullptr; }},
        {Entry::DialogsAndTouch, "the dialogs", [level] { return static_cast<bool>(level->m_dialogWin); }},
        {Entry::LevelMusic, "the level's music", musicPlayed},
        {Entry::SpeedLook, "the fast speed's look",
         [&] { return speedButtonImage() == "gp/speed_fast.png"; }},
        {Entry::CoinCounterToResults, "the coin counter given",
         [level] {
             // Both pointers are checked first: two that are still null would compare equal and
             // make the effect look done too early.
             return level->m_dialogWin && level->m_lbCurrentCoin &&
                    level->m_dialogWin->m_lbLevelCoin == level->m_lbCurrentCoin;
         }},
    };
    std::map<Entry, std::vector<bool>> seen;
    // Set before enter(), which runs all the entry steps. The map keeps one entry a step, so its
    // size below counts distinct steps.
    level->onEntry = [&](Entry step) { seen[step] = evaluate(effects); };
    enter(level);
    EXPECT_EQ(static_cast<int>(seen.size()), StateGamePlay::ENTRY_STEPS) << "every step ran";
    checkOrder(effects, seen, evaluate(effects), StateGamePlay::ENTRY_STEPS);
    EXPECT_FALSE(level->battleSteps.empty()) << "the battle frame is scheduled";
    level->onEntry = nullptr;
}

TEST_F(StepOrder, TheExitStepsRunInTheirOrder) {
    RecordingLevel* level = enterLevel(11, 11);  // a fog level
    // The fog is there only once the fight has begun; without it DropFog's effect would hold from
    // the start.
    startBattle(level);
    ASSERT_TRUE(level->m_sprFog);
    // A plant and a coin give DropLawnActors and DropCoins something to drop, since an empty list
    // would read as done before its step.
    level->insertPlantToGP(PLANT_GUN, 2, 1);
    level->createCoin(5, engine::Vec2(400, 200));
    const std::vector<Effect<Exit>> effects = {
        {Exit::LeaveLayer, "the layer left", [level] { return !level->isRunning(); }},
        {Exit::FreeActions, "the timelines let go", [level] { return level->m_gp_actions.empty(); }},
        {Exit::DropPreviewCrowd, "the crowd", [] { return !m_demo_zombie; }},
        {Exit::DropSuns, "the sun layer", [] { return !m_batchNodeAnimSun; }},
        {Exit::DropFog, "the fog", [level] { return !level->m_sprFog; }},
        {Exit::DropLawnActors, "the plants", [level] { return level->m_list_plants.empty(); }},
        {Exit::DropLanes, "the lanes", [] { return laneNode(0) == nullptr; }},
        {Exit::DropCoins, "the coins", [level] { return level->m_list_coins.empty(); }},
        {Exit::DropScene, "the scene", [] { return _nodeGP == nullptr && !sprTextWarning; }},
        {Exit::ClearWaves, "the wave rows",
         [] { return cWaveManagement::getInstance()->getWaveCount() == 0; }},
        {Exit::FreeCards, "the cards", [level] { return level->m_buttonBuy.empty(); }},
        {Exit::DropSkeletons, "the skeletal files",
         [] {
             // One file stands for all the level's skeletons here; LevelExit checks the others as
             // well.
             return !engine::ArmatureDataManager::instance().isFileRegistered("publish/animCar.ExportJson");
         }},
        {Exit::EmptyCaches, "the caches",
         [] {
             return engine::TextureCache::instance().size() == 0 &&
                    engine::SpriteFrameCache::instance().frameCount() == 0;
         }},
        {Exit::ReleaseDialogs, "the dialogs",
         [level] { return !level->m_dialogWin && level->childCount() == 0; }},
    };
    std::map<Exit, std::vector<bool>> seen;
    level->onExit_ = [&](Exit step) { seen[step] = evaluate(effects); };
    engine::RefPtr<RecordingLevel> keep(level);  // looked at after it has gone from the scene
    setGameStateWithLoading(STATE_MAIN_MENU);
    tick();  // the level exits, then the loading screen enters
    EXPECT_EQ(static_cast<int>(seen.size()), StateGamePlay::EXIT_STEPS) << "every step ran";
    // What the exit left behind, but for the caches, which the loading screen
    // entering after it has filled again (they were seen empty at the last step).
    std::vector<bool> after = evaluate(effects);
    // Index 14 - 2 = 12 is EmptyCaches, the last effect but one, so an effect added behind it
    // moves this index. Left false, it would break the run of true flags before ReleaseDialogs.
    // The caches are still truly checked, by the flags seen when ReleaseDialogs started.
    after[effects.size() - 2] = true;
    checkOrder(effects, seen, after, StateGamePlay::EXIT_STEPS);
    level->onExit_ = nullptr;
}

// --- which battle steps run ---------------------------------------------------------------------

struct BattleCase {
    // Becomes part of the test's name, so it has to be unique and made of letters and digits only.
    const char* name;
    int level, levelSave;
    bool fight;                                  // the fight has begun
    // May be null when entering, or starting the fight, is already the whole situation.
    std::function<void(StateGamePlay*)> before;  // the situation, set before the frame
    std::vector<Battle> steps;
};
// Found by GoogleTest when it prints a parameter; without it a failure would show the raw bytes of
// the struct.
void PrintTo(const BattleCase& c, std::ostream* out) {
    *out << c.name;
}

// StepOrder already brings the test base class, so only the parameter interface is added.
class BattleSteps : public StepOrder, public ::testing::WithParamInterface<BattleCase> {};

TEST_P(BattleSteps, RunInTheirOrderAsFarAsTheSituationLets) {
    const BattleCase& c = GetParam();
    RecordingLevel* level = enterLevel(c.level, c.levelSave);
    if (c.fight) startBattle(level);
    // Applied after the fight has begun, so that a pause or an ended game cannot hold up
    // startBattle().
    if (c.before) c.before(level);
    // Drops the steps of the entry frame and of the frames startBattle() ran, leaving exactly one
    // frame to compare.
    level->battleSteps.clear();
    tick();
    EXPECT_EQ(names(level->battleSteps), names(c.steps));
    // Both flags are globals that outlive the level, so they are put back before the teardown
    // begins.
    m_isIGM = m_isGameEnd = false;
}

// EndIfOverOrPaused and EndBeforeBattle are noted only in frames that end there, which is why they
// close their lists and are absent from a full frame. A pause also skips the bullets and cars,
// while a finished game still moves them. Interrupt and SunCount run in every situation listed.
INSTANTIATE_TEST_SUITE_P(
    Situations, BattleSteps,
    ::testing::Values(
        BattleCase{"BeforeTheFightWithTheLoadoutSettled",
                   8,
                   8,
                   false,
                   nullptr,
                   {Battle::IntroPan, Battle::Interrupt, Battle::Bullets, Battle::Cars, Battle::SunCount,
                    Battle::Suns, Battle::CardCooldowns, Battle::EndBeforeBattle}},
        BattleCase{"BeforeTheFightInTheLoadoutDialog",
                   16,
                   16,
                   false,
                   nullptr,
                   {Battle::IntroPan, Battle::Interrupt, Battle::Bullets, Battle::Cars, Battle::SunCount,
                    Battle::Suns, Battle::EndBeforeBattle}},
        BattleCase{"TheFight",
                   8,
                   8,
                   true,
                   nullptr,
                   {Battle::Interrupt, Battle::Bullets, Battle::Cars, Battle::SunCount, Battle::Suns,
                    Battle::CardCooldowns, Battle::CarUsed, Battle::Waves, Battle::Tutorial, Battle::SkySun,
                    Battle::Plants, Battle::RawItemPanel, Battle::ClearLaneFlags, Battle::HideItemHighlight,
                    Battle::Zombies, Battle::Graves, Battle::Holes, Battle::Removals}},
        BattleCase{"PausedInTheFight",
                   8,
                   8,
                   true,
                   [](StateGamePlay*) { m_isIGM = true; },
                   {Battle::Interrupt, Battle::SunCount, Battle::EndIfOverOrPaused}},
        BattleCase{
            "OverAfterTheFight",
            8,
            8,
            true,
            [](StateGamePlay*) { m_isGameEnd = true; },
            {Battle::Interrupt, Battle::Bullets, Battle::Cars, Battle::SunCount, Battle::EndIfOverOrPaused}},
        BattleCase{
            "TheTutorialsFirstStepsWithoutWavesOrSkySuns",
            1,
            1,
            true,
            nullptr,
            {Battle::Interrupt, Battle::Bullets, Battle::Cars, Battle::SunCount, Battle::Suns,
             Battle::CardCooldowns, Battle::CarUsed, Battle::Tutorial, Battle::Plants, Battle::RawItemPanel,
             Battle::ClearLaneFlags, Battle::Zombies, Battle::Graves, Battle::Holes, Battle::Removals}},
        BattleCase{
            "FogPushedBack",
            11,
            11,
            true,
            [](StateGamePlay* level) { level->checkMoveFog(); },
            {Battle::Interrupt, Battle::Bullets, Battle::Cars, Battle::SunCount, Battle::Suns,
             Battle::CardCooldowns, Battle::CarUsed, Battle::Waves, Battle::Tutorial, Battle::SkySun,
             Battle::Plants, Battle::RawItemPanel, Battle::FogReturn, Battle::ClearLaneFlags,
             Battle::HideItemHighlight, Battle::Zombies, Battle::Graves, Battle::Holes, Battle::Removals}}),
    [](const ::testing::TestParamInfo<BattleCase>& info) { return std::string(info.param.name); });

// Follows three marks through one frame and writes them down as text at the start of each step, so
// a step's own work shows up only from the next step on.
TEST_F(StepOrder, EachBattleStepFindsWhatTheStepsBeforeItDid) {
    RecordingLevel* level = enterLevel(8, 8);
    startBattle(level);
    // A new bullet waits for the bullets' step to be attached; a finished plant
    // waits for the removals; a lane flag a zombie set last frame waits for its clearing.
    cBullet* bullet = level->createBullet(2, 1, engine::Vec2(300, 240), 240, 0);
    // Only marked as finished here; it must stay in the plants' list through the Plants step and
    // leave it in Removals.
    cPlant* doomed = level->insertPlantToGP(PLANT_WALL, 3, 2);
    doomed->setState(cPlant::STATE_REMOVED);
    // Set after startBattle(), whose frames would clear it. The expectation at Removals also needs
    // no zombie to mark this cell again during the frame.
    m_enemy_in_lane.set(1, 4, true);
    std::map<Battle, std::string> found;
    level->onBattle = [&](Battle step) {
        // The plant's address is only compared, never followed, so the same search is still valid
        // after the plant has been dropped.
        const bool listed = level->m_list_plants.findFirst([doomed](cPlant* p) { return p == doomed; });
        found[step] = std::string(bullet->parent() ? "attached" : "new") + ", " +
                      (m_enemy_in_lane.get(1, 4) ? "flagged" : "cleared") + ", " +
                      (listed ? "listed" : "gone");
    };
    tick();
    level->onBattle = nullptr;
    // A step that did not run leaves an empty string in the map and fails its comparison.
    EXPECT_EQ(found[Battle::Bullets], "new, flagged, listed");
    EXPECT_EQ(found[Battle::Cars], "attached, flagged, listed");
    EXPECT_EQ(found[Battle::Plants], "attached, flagged, listed") << "plants aim at last frame's enemies";
    EXPECT_EQ(found[Battle::Zombies], "attached, cleared, listed") << "the zombies mark the lanes afresh";
    // Still listed, because the note is taken before the step does its work; the search after the
    // frame shows the removal itself.
    EXPECT_EQ(found[Battle::Removals], "attached, cleared, listed");
    EXPECT_EQ(level->m_list_plants.findFirst([doomed](cPlant* p) { return p == doomed; }), nullptr)
        << "gone by the end of the frame";
}
