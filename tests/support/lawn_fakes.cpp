#include "lawn_fakes.h"

#include <cmath>
#include <map>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/key_value_store.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/ui/timeline_manager.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/cRowBatchNode.h"
#include "game/states/GamePlayGlobals.h"
#include "game/states/cTutorial.h"
#include "social/ScoreManager.h"

// --- ScriptedRandom ------------------------------------------------------------------

ScriptedRandom::ScriptedRandom(std::vector<double> fractions, double after)
    : script_(fractions.begin(), fractions.end()), after_(after) {}

double ScriptedRandom::nextFraction() {
    ++taken_;
    if (script_.empty()) return after_;
    const double next = script_.front();
    script_.pop_front();
    return next;
}

uint32_t ScriptedRandom::nextU32() {
    return static_cast<uint32_t>(std::floor(nextFraction() * 4294967296.0));
}

// --- SoundLog --------------------------------------------------------------------------

namespace {

engine::RecordingAudioBackend* recorder() {
    return engine::Audio::instance().recorder();
}

// The sound id whose file the path names, or -1.
int soundIdOf(const std::string& path) {
    for (int id = 0; id < SOUND_COUNT; ++id) {
        const std::string file = SOUND_LIST[id];
        if (path.size() >= file.size() && path.compare(path.size() - file.size(), file.size(), file) == 0)
            return id;
    }
    return -1;
}

}  // namespace

std::vector<int> SoundLog::played() {
    std::vector<int> ids;
    if (!recorder()) return ids;
    for (const engine::AudioCall& call : recorder()->callsOf(engine::AudioCallKind::PlayEffect))
        ids.push_back(soundIdOf(call.path));
    return ids;
}

int SoundLog::count(int soundId) {
    int n = 0;
    for (int id : played()) n += id == soundId ? 1 : 0;
    return n;
}

std::vector<int> SoundLog::stopped() {
    std::vector<int> ids;
    if (!recorder()) return ids;
    std::map<int, int> idOfHandle;
    for (const engine::AudioCall& call : recorder()->calls()) {
        if (call.kind == engine::AudioCallKind::PlayEffect) idOfHandle[call.handle] = soundIdOf(call.path);
        if (call.kind == engine::AudioCallKind::StopEffect)
            ids.push_back(idOfHandle.count(call.handle) ? idOfHandle[call.handle] : -1);
    }
    return ids;
}

void SoundLog::clear() {
    if (recorder()) recorder()->clearCalls();
}

// --- FakeLevel --------------------------------------------------------------------------

FakeLevel::FakeLevel() {
    coinLabel = engine::BitmapLabel::create("0", "publish/fonts/victoria_normal.fnt");
    addChild(coinLabel);
    m_lbCurrentCoin = coinLabel;
}

FakeLevel* FakeLevel::create() {
    auto* level = new FakeLevel();
    level->autorelease();
    return level;
}

cBullet* FakeLevel::createBullet(int row, int col, engine::Vec2 pos, int targetY, int type) {
    bulletsAsked.push_back({row, col, pos, targetY, type});
    return nullptr;
}

void FakeLevel::usingItem(int item) {
    itemsUsed.push_back(item);
    StateGamePlay::usingItem(item);
}

// --- LawnTest ------------------------------------------------------------------------------

namespace {

void resetLawnGlobals() {
    resetGameHelperGlobals();
    resetGamePlayGlobals();
    resetGameStateGlobals();
    cTutorial::DestroyInstance();
    ScoreManager::getInstance()->reset();
}

}  // namespace

void LawnTest::SetUp() {
    SceneTest::SetUp();
    engine::FileUtils& files = engine::FileUtils::instance();
    files.setResourceRoot(LAWN_BINARY_DIR);
    files.setSearchPaths({"res"});
    files.setWritableDirectory(data_.path());
    engine::Clock::setGlobal(std::make_unique<engine::ManualClock>());
    script({});
    cSoundManagement::GetInstance()->loadAllSounds(SOUND_COUNT, SOUND_LIST);
    SoundLog::clear();
    resetLawnGlobals();
    currentState = STATE_GAME_PLAY;
    m_level = m_levelSave = 5;  // past the levels that leave lanes without a car

    runScene();
    level = FakeLevel::create();
    scene->addChild(level);
    root_ = engine::Node::create();
    _nodeGP = root_.get();
    level->addChild(root_.get(), 0);
    gameNode = engine::Node::create();
    root_->addChild(gameNode);
    createLaneNodes(gameNode);
    m_batchNodeAnimSun = engine::Layer::create();  // the loading state's, let go of with the level
    root_->addChild(m_batchNodeAnimSun.get(), Z_SUN);
    tick();  // the level enters
}

void LawnTest::TearDown() {
    releaseLaneNodes();
    engine::TimelineManager::instance().stopAll();
    _nodeGP = nullptr;
    root_.reset();
    cSoundManagement::destroyInstance();
    SceneTest::TearDown();  // the engine stops, the level exits: its lists and the suns go
    resetLawnGlobals();
}

void LawnTest::frames(int n, const std::function<void()>& update) {
    for (int i = 0; i < n; ++i) {
        if (update) update();
        tick();
    }
}

ScriptedRandom& LawnTest::script(std::vector<double> fractions, double after) {
    auto source = std::make_unique<ScriptedRandom>(std::move(fractions), after);
    ScriptedRandom& ref = *source;
    engine::Random::setGlobal(std::move(source));
    return ref;
}

cSun* LawnTest::addSun(int x, int y, int type) {
    cSun* sun = cSun::create(x, y, type);
    m_batchNodeAnimSun->addChild(sun, Z_SUN);
    m_list_suns.add(sun);
    sun->setState(cSun::STATE_LAWN);
    return sun;
}

cCar* LawnTest::addCar(int lane) {
    cCar* car = cCar::create(lane);
    if (!car) return nullptr;
    laneNode(lane)->addChild(car, Z_CAR);
    level->m_list_cars.add(car);
    return car;
}

cGraveStone* LawnTest::addGrave(int row, int col) {
    cGraveStone* grave = cGraveStone::create(row, col);
    if (!grave) return nullptr;
    laneNode(row)->addChild(grave, Z_GRAVE_STONE);
    level->m_list_graves.add(grave);
    return grave;
}

cNuclearHole* LawnTest::addHole(int row, int col) {
    const std::size_t before = level->m_list_holes.size();
    level->createHoleNuclear(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
    return level->m_list_holes.size() > before ? level->m_list_holes.at(before) : nullptr;
}

std::size_t LawnTest::errorsAbout(const std::string& text) const {
    std::size_t n = 0;
    for (const engine::LogRecord& r : logs.records())
        n += r.level == engine::LogLevel::Error && r.message.find(text) != std::string::npos ? 1 : 0;
    return n;
}
