#include "lawn_fakes.h"

#include <cmath>
#include <map>

#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/LevelFiles.h"
#include "core/SaveStore.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/anim/armature.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/clock.h"
#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/key_value_store.h"
#include "engine/layer.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/ui/timeline_manager.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BalloonFlightSound.h"
#include "game/actors/BulletContacts.h"
#include "game/actors/BulletPool.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/PlantTables.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cWaveManagement.h"
#include "game/actors/cZombieManager.h"
#include "game/states/cTutorial.h"
#include "social/ScoreManager.h"

// Compares a square of 2 * half pixels a side around p, which is in design space with y up. For p
// = (100, 400) and half = 10 the centre row is 480 - 400 = 80, so rows 70 to 89 and columns 90 to
// 109 are compared, at most 400 pixels. Parts outside 800 by 480 are left out, and both images
// must be at least that big.
int pixelsChangedAround(const engine::Image& a, const engine::Image& b, engine::Vec2 p, int half) {
    int changed = 0;
    const int cx = static_cast<int>(p.x), cy = 480 - static_cast<int>(p.y);  // rows go down
    for (int y = cy - half; y < cy + half; ++y)
        for (int x = cx - half; x < cx + half; ++x)
            if (x >= 0 && x < 800 && y >= 0 && y < 480 && a.pixel(x, y) != b.pixel(x, y)) ++changed;
    return changed;
}

// --- ScriptedRandom ------------------------------------------------------------------

ScriptedRandom::ScriptedRandom(std::vector<double> fractions, double after)
    : script_(fractions.begin(), fractions.end()), after_(after) {}

double ScriptedRandom::nextFraction() {
    ++taken_;
    // Once the script has run out, every further draw gives the same after_ value. Such draws
    // still count in taken_.
    if (script_.empty()) return after_;
    const double next = script_.front();
    script_.pop_front();
    return next;
}

uint32_t ScriptedRandom::nextU32() {
    // Scales the fraction by 2 to the 32nd, so 0.5 becomes 2147483648. Fractions must be at least
    // 0 and below 1: exactly 1 would give 4294967296, which does not fit in 32 bits.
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
        // Compares only the end of the path, so the folders in front of the file name do not
        // matter. The lowest id wins if two entries match.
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
    // A stop call carries only a handle, so the calls are replayed in order to learn which sound
    // each handle last played. A stop whose play is not in the record, for instance because
    // clear() came between them, gives -1.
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
    // The same label is reached as coinLabel and as m_lbCurrentCoin, so a test can read through
    // the first what is written through the second.
    coinLabel = engine::BitmapLabel::create("0", "publish/fonts/victoria_normal.fnt");
    addChild(coinLabel);
    m_lbCurrentCoin = coinLabel;
}

FakeLevel* FakeLevel::create() {
    auto* level = new FakeLevel();
    level->autorelease();
    return level;
}

void FakeLevel::onEnter() {
    engine::Layer::onEnter();
    becomeInstance();
    // The dialogs are made only when missing, so a level that enters again keeps those it has.
    if (!m_dialogWin) m_dialogWin = cDialogWin::create();
    if (!m_dialogLose) m_dialogLose = cDialogLose::create();
}

void FakeLevel::onExit() {
    engine::Layer::onExit();
    releaseLawnActors();
    m_list_coins.clear();
    m_list_raw_items.clear();
    releaseLaneNodes();
    releaseLevelPreloads();
}

void FakeLevel::usingItem(int item) {
    // Noted before the level's own handling runs, so itemsUsed holds every item asked for,
    // whatever comes of it.
    itemsUsed.push_back(item);
    StateGamePlay::usingItem(item);
}

// --- FakeZombie --------------------------------------------------------------------------

namespace {

// The skeleton of a zombie type and the movement it stands in.
struct ZombieLook {
    int animId, movement;
};
ZombieLook lookOf(int type) {
    switch (type) {
        case 4:
            return {1, 2};  // "animZombie2", standing
        case 5:
            return {23, 6};  // "animZombie_Balloon", flying
        case 6:
        case 7:
            return {24, 0};  // "animZombie_Bungee"
        default:
            return {0, 3};  // "animZombie", standing
    }
}

}  // namespace

FakeZombie::FakeZombie(int type, int lane, float x, int health)
    : cZombie(type, lane, engine::Vec2(x, feetY(lane)), false) {
    // Starts at full health with exactly the amount the test asked for, so the damage needed to
    // kill it is known.
    m_health = m_maxHealth = health;
    // Keeps the state in step with the flying movement that lookOf() picks for this type.
    if (type == TYPE_BALLOON) m_state = STATE_FLYING;
    const ZombieLook look = lookOf(type);
    m_body = createLawnArmature(look.animId);
    m_body->setAnchor(engine::Vec2(0.7f, 0.f));
    m_body->setPosition(m_posX, m_posY);
    m_body->animation().playByIndex(look.movement);
    addChild(m_body.get(), -1);
}

FakeZombie* FakeZombie::create(int type, int lane, float x, int health) {
    auto* zombie = new FakeZombie(type, lane, x, health);
    zombie->autorelease();
    return zombie;
}

void FakeZombie::update() {
    // The column follows from m_posX, and nothing here walks or attacks: a test moves the zombie
    // by changing m_posX. The column must be worked out before setEnemyInLane(), which uses it to
    // mark the cell.
    m_col = columnAtX(m_posX);
    setEnemyInLane();
    if (m_body) m_body->setPosition(m_posX, m_posY);
}

bool FakeZombie::getHit(int damage, int kind) {
    // Records the hit as it came in, before cZombie decides what it does to the health.
    hits.push_back({damage, kind});
    return cZombie::getHit(damage, kind);
}

void FakeZombie::boom(int strength) {
    booms.push_back(strength);
    cZombie::boom(strength);
}

void FakeZombie::setEnemyInLane() {
    // A flying balloon marks m_balloon_in_lane in place of the usual lane marking, and only while
    // it is alive and over a cell of the board.
    if (!isFlyingBalloon()) return cZombie::setEnemyInLane();
    if (m_health > 0 && isCellOnBoard(m_lane, m_col)) m_balloon_in_lane.set(m_lane, m_col, true);
}

// --- FakePuzzle --------------------------------------------------------------------------

FakePuzzle* FakePuzzle::create() {
    auto* puzzle = new FakePuzzle();
    puzzle->init();
    puzzle->autorelease();
    return puzzle;
}

// --- LawnTest ------------------------------------------------------------------------------

namespace {

// The zombie pool and the wave schedule hold nodes: they go while the engine still runs.
void releaseZombieServices() {
    cZombieManager::GetInstance()->RemoveAllZombie();
    cZombieManager::DestroyInstance();
    cWaveManagement::destroyInstance();
}

void resetLawnGlobals() {
    resetZombieGlobals();
    resetBalloonFlightSound();
    m_random_zombie_money.clear();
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
    // An empty script makes every draw return the default value, so a test that scripts nothing
    // still gets the same numbers on each run.
    script({});
    cSoundManagement::GetInstance()->loadAllSounds(SOUND_COUNT, SOUND_LIST);
    // Cleared after the loading, so the log a test reads starts with its own sounds.
    SoundLog::clear();
    resetLawnGlobals();
    // Set after resetLawnGlobals(), so that the resets cannot undo it or the level numbers below.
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
    releaseZombieServices();
    releasePooledBullets();
    releaseLaneNodes();
    engine::TimelineManager::instance().stopAll();
    // Points at the node that root_ holds, so it is cleared before that reference is let go.
    _nodeGP = nullptr;
    root_.reset();
    cSoundManagement::destroyInstance();
    SceneTest::TearDown();  // the engine stops, the level exits: its lists and the suns go
    // Comes after the engine has stopped, so that whatever the level changes on its way out is
    // wiped too.
    resetLawnGlobals();
}

void LawnTest::frames(int n, const std::function<void()>& update) {
    for (int i = 0; i < n; ++i) {
        // The update runs before the tick, so each frame shows the state the update has just left.
        // An empty function gives plain frames.
        if (update) update();
        tick();
    }
}

ScriptedRandom& useScriptedRandom(std::vector<double> fractions, double after) {
    auto source = std::make_unique<ScriptedRandom>(std::move(fractions), after);
    // Taken before the move, because the global random source then owns the object. The reference
    // holds only until another source is set.
    ScriptedRandom& ref = *source;
    engine::Random::setGlobal(std::move(source));
    return ref;
}

ScriptedRandom& LawnTest::script(std::vector<double> fractions, double after) {
    return useScriptedRandom(std::move(fractions), after);
}

void LawnTest::addLawnPicture() {
    // Where the level puts it during the fight: its cells under the board's.
    engine::Sprite* lawn = engine::Sprite::create("bg_gp.png");
    lawn->setAnchor(engine::Vec2(0, 1));
    lawn->setPosition(-66, 472);
    gameNode->addChild(lawn, -1);
}

cSun* LawnTest::addSun(int x, int y, int type) {
    cSun* sun = cSun::create(x, y, type);
    m_batchNodeAnimSun->addChild(sun, Z_SUN);
    // Suns live in the shared m_list_suns and not in a list of the level, unlike cars, graves and
    // plants.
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
    // The call hands nothing back, so the new hole is found by position: with two holes before, it
    // is the one at index 2. If the list has not grown, the answer is null. The vector takes the
    // column as x and the row as y.
    level->createHoleNuclear(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
    return level->m_list_holes.size() > before ? level->m_list_holes.at(before) : nullptr;
}

std::size_t LawnTest::errorsAbout(const std::string& text) const {
    std::size_t n = 0;
    for (const engine::LogRecord& r : logs.records())
        n += r.level == engine::LogLevel::Error && r.message.find(text) != std::string::npos ? 1 : 0;
    return n;
}

cPlant* LawnTest::addPlant(int type, int row, int col) {
    cPlant* plant = createGPPlant(type, row, col);
    if (!plant) return nullptr;
    if (type == PLANT_LIGHT)
        gameNode->addChild(plant, 9999);
    else
        laneNode(row)->addChild(plant, Z_PLANT);
    level->m_list_plants.add(plant);
    // The cell is marked as taken by hand, since adding to the list and the node tree does not do
    // it here.
    m_slot_plant.set(row, col, true);
    return plant;
}

FakeZombie* LawnTest::addZombie(int type, int lane, float x, int health) {
    FakeZombie* zombie = FakeZombie::create(type, lane, x, health);
    laneNode(lane)->addChild(zombie, type == 6 ? Z_BUNGEE_ZOMBIE : Z_ZOMBIE);
    level->m_list_zombies.add(zombie);
    // Marks the lane at once, because levelStep() updates the plants before the zombies get to
    // mark their lanes.
    zombie->setEnemyInLane();
    return zombie;
}

void LawnTest::battleFrames(int n) {
    // Sends no waves and leaves dead zombies in the list, so a test can still look at them
    // afterwards; levelFrames() removes them.
    frames(n, [this] { levelStep(false, false); });
}

// The order matters: plants read the lane flags left by the previous step, then the flags are
// cleared and each zombie raises its own again. Clearing them before the plants' update would hide
// every zombie from the plants.
void LawnTest::levelStep(bool waves, bool removeZombies) {
    updatePooledBullets();
    if (waves) progress = cWaveManagement::getInstance()->update(level->m_list_zombies);
    level->m_list_plants.updateAll();
    clearLaneFlags();
    // Goes by index and reads the size anew on each turn, so the loop keeps up if an update
    // changes the list.
    for (std::size_t i = 0; i < level->m_list_zombies.size(); ++i) {
        cZombie* zombie = level->m_list_zombies.at(i);
        zombie->update();
        // A zombie whose update has left it dead and ready for removal takes no more bullets.
        if (!zombie->isDeadandRemove()) applyBulletContacts(zombie, level->m_list_zombies);
    }
    level->m_list_plants.removeFinished();
    if (removeZombies) removeDeadZombies();
}

int LawnTest::bulletsOfType(int type) const {
    return m_list_plant_bullets.count([type](cBullet* b) { return b->m_type == type; });
}

// For a zombie that already exists, placed by its own m_lane and m_type. Unlike addZombie() it
// leaves the lane flags alone, so plants may notice it only after its first update. Null is passed
// through.
cZombie* LawnTest::putOnLawn(cZombie* zombie) {
    if (!zombie) return nullptr;
    laneNode(zombie->m_lane)->addChild(zombie, zombie->m_type == ZOMBIE_BUNGEE ? Z_BUNGEE_ZOMBIE : Z_ZOMBIE);
    level->m_list_zombies.add(zombie);
    return zombie;
}

void LawnTest::removeDeadZombies() {
    level->updateRemoveZombie();
}

void LawnTest::levelFrames(int n, bool waves) {
    frames(n, [this, waves] { levelStep(waves, true); });
}
