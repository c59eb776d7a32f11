// The battle frame: every actor of a classic level driven in one fixed order,
// the bullets' and cars' contacts with the zombies, the wave schedule, sky
// suns, fog, removals and the win; and the services the actors call.

#include <algorithm>
#include <array>
#include <vector>

#include "core/BoardSize.h"
#include "core/GameHelpers.h"
#include "core/GameStates.h"
#include "core/MessageAlert.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/sprite.h"
#include "engine/ui/loading_bar.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/BulletContacts.h"
#include "game/actors/BulletLanes.h"
#include "game/actors/BulletPool.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LawnGlobals.h"
#include "game/actors/ZombieArea.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cRowBatchNode.h"
#include "game/actors/cSun.h"
#include "game/actors/cWaveManagement.h"
#include "game/states/LevelEnd.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEquip.h"
#include "game/states/cTutorial.h"
#include "platform/AppManager.h"
#include "social/ScoreCounter.h"
#include "social/ScoreManager.h"

namespace {

constexpr const char* kTag = "StateGamePlay";
constexpr float kDropOffsetX = 50.f;
// How far inside the screen's edges a coin or a raw item lands at least, so
// that a finger can reach it: a zombie that dies off the screen (a bungee
// still waiting above it, one just entering on the right) drops at the
// nearest point on it. A raw item also jumps up to 50 right or left and 30
// higher than where it starts, so it starts further in.
constexpr float kCoinEdge = 40.f;
constexpr float kRawItemEdgeX = 100.f, kRawItemEdgeTop = 70.f, kRawItemEdgeBottom = 40.f;
constexpr int kHoppingZombie = 4;
constexpr float kIntroCrowdOffset = 1000.f;  // the crowd stands 700 + 300 right of the background
constexpr float kIntroLawnX = -66.f;         // the lawn picture's x in the game node
constexpr int kFogZ = 9999;
// Seconds: the fog drifts in, and is later pushed off, in the short time, and creeps back in the
// long one.
constexpr float kFogIn = 0.5f, kFogReturn = 3.5f;
constexpr float kFogPulse = 2.2f, kFogPulseWidth = 1.1f, kFogPulseHeight = 1.02f;
constexpr int kFogRow = 2;
constexpr float kFogOffLawn = 20.f;
// The head moves leftwards as the progress grows: x is 227 at 0 percent, 124.5 at 50 and 22 at
// 100.
constexpr float kProgressStartX = 227.f, kProgressSpan = 205.f;
constexpr int kRatingChance = 50;  // in 100 wins
constexpr const char* kRatingMessage = "Do you like playing this game? Please Rate us 5 Stars! =)";
constexpr int kRatingAlertZ = 100;

engine::Vec2 keptInside(engine::Vec2 p, float left, float right, float bottom, float top) {
    return engine::Vec2(std::clamp(p.x, left, DESIGN_WIDTH - right),
                        std::clamp(p.y, bottom, DESIGN_HEIGHT - top));
}

// Takes the column first, since it becomes x; getPlant and createBullet take the row first.
engine::Vec2 cellPoint(int col, int row) {
    return convertIndexToPos(engine::Vec2(static_cast<float>(col), static_cast<float>(row)));
}

BulletLanes& bulletLanes() {
    // Built on first use and shared by later frames, so the vectors keep their capacity; collect
    // empties them, so no entry outlives its frame.
    static BulletLanes lanes;
    return lanes;
}

// The cars of each lane in the list's order, gathered for the zombie walk: a
// zombie meets only its own lane's.
using LaneCars = std::array<std::vector<cCar*>, NUM_LANES>;
LaneCars& laneCars() {
    static LaneCars cars;
    return cars;
}

}  // namespace

// --- the frame ---------------------------------------------------------------------------

void StateGamePlay::onUpdate(float) {
    for (int i = 0; i < BATTLE_STEPS; ++i) {
        const BattleStep step = static_cast<BattleStep>(i);
        // The gate is asked right before its step, not for the whole frame up front, so a flag
        // changed by an earlier step counts within the same frame.
        const StepGate gate = battleStepGate(step);
        if (gate == StepGate::Skip) continue;
        // Called for a step that runs and also for one that ends the frame, but not for a skipped
        // one.
        onBattleStep(step);
        // An ending step has no work of its own; the steps after it do not happen in this frame.
        if (gate == StepGate::EndFrame) return;
        runBattleStep(step);
    }
}

// Only answers the question and changes nothing. Conditions that a step relies on, such as a
// pointer being set, are checked here and not again in the step.
StateGamePlay::StepGate StateGamePlay::battleStepGate(BattleStep step) const {
    auto runIf = [](bool condition) { return condition ? StepGate::Run : StepGate::Skip; };
    auto endIf = [](bool condition) { return condition ? StepGate::EndFrame : StepGate::Skip; };
    switch (step) {
        case BattleStep::IntroPan:
            return runIf(!m_isBattleStarted);
        case BattleStep::Bullets:
        case BattleStep::Cars:
            // Only the pause flag is tested: the end of the game alone does not hold bullets and
            // cars back at this gate.
            return runIf(!m_isIGM);
        case BattleStep::EndIfOverOrPaused:
            return endIf(m_isGameEnd || m_isIGM);
        case BattleStep::CardCooldowns:
            return runIf(m_isLoadoutDone);
        case BattleStep::EndBeforeBattle:
            return endIf(!m_isBattleStarted);
        case BattleStep::Waves:
            return runIf(m_isWaveEnabled);
        case BattleStep::SkySun:
            // Sky suns wait both for the tutorial to allow them and for m_delayAutoSun to have
            // reached exactly zero.
            return runIf(!cTutorial::getInstance()->isStepNoSun() && m_delayAutoSun == 0);
        case BattleStep::FogReturn:
            return runIf(m_fogPushed > 0);
        case BattleStep::HideItemHighlight:
            return runIf(m_sprHighlightItem != nullptr);
        default:
            // A step without a case above runs whenever the frame gets that far, so a new step
            // that needs a condition has to be added here.
            return StepGate::Run;
    }
}

void StateGamePlay::runBattleStep(BattleStep step) {
    switch (step) {
        case BattleStep::IntroPan:
            panIntro();
            break;
        case BattleStep::Interrupt:
            checkInterrupt();
            break;
        case BattleStep::Bullets:
            updatePooledBullets();
            break;
        case BattleStep::Cars:
            updateCars();
            break;
        case BattleStep::SunCount:
            updateScoreSun();
            if (m_scoreCounter) m_scoreCounter->update();
            break;
        case BattleStep::Suns:
            m_list_suns.updateAll();
            break;
        case BattleStep::CardCooldowns:
            updateSlotBuyCountDown();
            break;
        case BattleStep::CarUsed:
            // Reads the count made by the car step. The flag is only raised here, so it stays up
            // once a car has left its place.
            if (m_numberCarStand < NUM_LANES) m_isCarUsed = true;
            break;
        case BattleStep::Waves:
            updateWaveStep();
            break;
        case BattleStep::Tutorial:
            cTutorial::getInstance()->update();
            break;
        case BattleStep::SkySun:
            dropSkySun();
            break;
        case BattleStep::Plants:
            m_list_plants.updateAll();
            break;
        case BattleStep::RawItemPanel:
            updateRawItemPanel();
            break;
        case BattleStep::FogReturn:
            updateFogReturn();
            break;
        case BattleStep::ClearLaneFlags:
            clearLaneFlags();
            break;
        case BattleStep::HideItemHighlight:
            // The pointer needs no test because the gate lets this step run only when it is set.
            m_sprHighlightItem->setVisible(false);
            break;
        case BattleStep::Zombies:
            updateZombies();
            break;
        case BattleStep::Graves:
            updateGraves();
            break;
        case BattleStep::Holes:
            m_list_holes.updateAll();
            break;
        case BattleStep::Removals:
            removeFinishedActors();
            break;
        case BattleStep::EndIfOverOrPaused:
        case BattleStep::EndBeforeBattle:
        case BattleStep::Count:
            // The two ending steps are listed to complete the switch; their gate answers only Skip
            // or EndFrame, so onUpdate does not bring them here.
            break;
    }
}

// --- the steps ---------------------------------------------------------------------------

void StateGamePlay::panIntro() {
    if (!m_imgBackGround) return;
    const engine::Vec2 background = m_imgBackGround->position();
    if (m_demo_zombie) m_demo_zombie->setPositionX(background.x + kIntroCrowdOffset);
    if (m_sprBackground) m_sprBackground->setPosition(kIntroLawnX, background.y);
    // The lawn picture sits at -66 inside this node, so the node is placed 66 to the right of the
    // background for the two to line up. With the background at -300 the node goes to -234 and the
    // picture ends at -300 again.
    if (m_gameNode) m_gameNode->setPositionX(background.x - kIntroLawnX);
}

void StateGamePlay::checkInterrupt() {
    if (!isInterrupt) return;
    const bool shopOpen = m_shopManager && m_shopManager->parent();
    // The menu opens over a running fight, or over a finished one while the new item is dropped,
    // but not on top of the open shop.
    if (((!m_isIGM && !m_isGameEnd) || cDialogNewItem::isNewItemDropped()) && !shopOpen) showIGM(true);
    // Cleared last, because showIGM reads it to leave out the click sound, and cleared even when
    // no menu opened, so that an old interruption does not open one later.
    isInterrupt = false;
}

void StateGamePlay::updateCars() {
    // Counted afresh on each call, after each car's own update, so a car that leaves its place in
    // this update is no longer included.
    m_numberCarStand = 0;
    for (std::size_t i = 0; i < m_list_cars.size(); ++i) {
        cCar* car = m_list_cars.at(i);
        car->update();
        if (car->isStand()) ++m_numberCarStand;
    }
}

void StateGamePlay::updateWaveStep() {
    // The wait grows by the game speed, so double speed halves it. Until it is over this step does
    // not call updateWave, which holds the win check too: an empty lawn before the first wave is
    // not a win.
    if (m_countBeforeWave < TICKS_BEFORE_WAVES)
        m_countBeforeWave += m_game_speed;
    else
        updateWave();
}

void StateGamePlay::dropSkySun() {
    // The call that brings the counter up to the limit still returns; the sun falls on the next
    // one.
    if (m_frameAutoSun < SKY_SUN_TICKS) {
        m_frameAutoSun += m_game_speed;
        return;
    }
    const double r = engine::Random::global().nextFraction();
    cSun* sun =
        cSun::create(static_cast<int>(SKY_SUN_X + r * SKY_SUN_SPREAD), SKY_SUN_Y, cSun::TYPE_FROM_SKY);
    if (m_batchNodeAnimSun) m_batchNodeAnimSun->addChild(sun, Z_SUN);
    m_list_suns.add(sun);
    sun->setState(cSun::STATE_LAWN);
    // Starts again from zero, so ticks counted beyond the limit at a higher speed are not carried
    // over.
    m_frameAutoSun = 0;
}

void StateGamePlay::updateRawItemPanel() {
    if (m_countHideLab <= 0) return;
    // Plain frames: the speed factor does not hurry the panel.
    m_countHideLab -= 1;
    // Plays once, on the way down: 3, 2, 1 plays it, then 0 stops the countdown. A counter that
    // starts at 1 goes straight to 0 and plays nothing.
    if (m_countHideLab == 1) LevelTimeline(BATTLE_LAYOUT, "hideLab").play();
}

void StateGamePlay::updateFogReturn() {
    if (m_countFogReturn > 0) m_countFogReturn -= m_game_speed;
    if (m_countFogReturn > 0) return;
    const int columns = cWaveManagement::getInstance()->m_fogColumns;
    // Rearmed for the next push; the gate keeps this step from running again until checkMoveFog
    // raises m_fogPushed.
    m_countFogReturn = FOG_RETURN_TICKS;
    // Takes back what checkMoveFog added: with 4 fog columns the value goes from 0 to 4 on the
    // push and back to 0 here.
    m_fogPushed -= columns;
    if (m_sprFog)
        m_sprFog->run(engine::MoveTo::create(kFogReturn, cellPoint(NUM_COLUMNS - 1 - columns, kFogRow)));
}

namespace {

// A zombie against the cars of its lane: a standing car starts when the
// zombie comes into its start window, a moving one runs it over.
void applyCarContacts(cZombie* zombie, const std::vector<cCar*>& laneCars) {
    for (cCar* car : laneCars) {
        if (car->isStand()) {
            if (car->isInStartWindow(zombie->m_posX, zombie->m_type == kHoppingZombie))
                car->setState(cCar::STATE_RUNNING);
        } else if (car->isMoving() && car->isInReach(zombie->m_posX) && !zombie->isDeadandRemove()) {
            zombie->setState(cZombie::STATE_RUN_OVER);
            car->resetSpeed();
        }
    }
}

}  // namespace

void StateGamePlay::updateZombies() {
    BulletLanes& bullets = bulletLanes();
    bullets.collect();
    LaneCars& cars = laneCars();
    for (std::vector<cCar*>& lane : cars) lane.clear();
    for (std::size_t i = 0; i < m_list_cars.size(); ++i) {
        cCar* car = m_list_cars.at(i);
        if (isLaneOnBoard(car->getLane())) cars[static_cast<std::size_t>(car->getLane())].push_back(car);
    }
    const bool lightning = m_isGlobalActive && !(m_globalPoint == engine::Vec2(0.f, 0.f));
    for (std::size_t i = 0; i < m_list_zombies.size(); ++i) {
        cZombie* zombie = m_list_zombies.at(i);
        zombie->update();
        if (lightning && zombie->isHitTest(m_globalPoint)) zombie->hitLight();
        if (zombie->isDeadandRemove()) continue;
        bullets.applyTo(zombie, m_list_zombies);
        if (isLaneOnBoard(zombie->m_lane))
            applyCarContacts(zombie, cars[static_cast<std::size_t>(zombie->m_lane)]);
    }
}

void StateGamePlay::updateGraves() {
    for (std::size_t i = 0; i < m_list_graves.size(); ++i) {
        cGraveStone* stone = m_list_graves.at(i);
        stone->update();
        applyBulletContacts(stone);
    }
}

void StateGamePlay::removeFinishedActors() {
    m_list_holes.removeFinished();
    bool lightGone = false;
    // The predicate also notes whether a light plant goes. The fog is moved after the sweep, so
    // several light plants lost in one frame push it once.
    m_list_plants.removeIf([&lightGone](cPlant* plant) {
        if (!plant->isRemoved()) return false;
        lightGone = lightGone || plant->isLight();
        return true;
    });
    if (lightGone) checkMoveFog();
    m_list_suns.removeFinished();
    updateRemoveZombie();
    m_list_graves.removeFinished();
    m_list_raw_items.removeFinished();
}

// --- the level's own steps ---------------------------------------------------------------

void StateGamePlay::updateScoreSun() {
    // The shown number climbs by 2 a frame and drops at once. From 74 towards 75 it shows 76 for
    // one frame, then 75; after spending from 100 to 50 it shows 50 on the next update.
    if (m_scoreInScrease < m_scoreSun)
        m_scoreInScrease += 2;
    else
        m_scoreInScrease = m_scoreSun;
    if (m_lbScores) cUtils::setNumberText(m_lbScores, std::to_string(m_scoreInScrease));
}

void StateGamePlay::updateWave() {
    const float progress = cWaveManagement::getInstance()->update(m_list_zombies);
    // Both conditions are needed: the schedule may be finished while zombies still walk, and the
    // lawn may be empty between waves. The list is looked at after the wave update, which is
    // handed that list.
    if (progress >= cWaveManagement::PROGRESS_EXHAUSTED && m_list_zombies.empty()) winLevel();
    if (m_pbTimeLine) m_pbTimeLine->setPercent(progress);
    if (m_imgHead) m_imgHead->setPositionX(kProgressStartX - kProgressSpan * progress / 100.f);
}

void StateGamePlay::winLevel() {
    // Both totals are cleared before they are filled: the cars are counted again below, and
    // autoMoveToEat adds the coins to m_moreCoin.
    m_numberCarStand = 0;
    m_moreCoin = 0;
    // Standing cars pay only when the level is the saved one and not below m_levelDropItem;
    // otherwise the count stays 0 and the cars stay as they are.
    if (m_level == m_levelSave && m_level >= m_levelDropItem) {
        for (std::size_t i = 0; i < m_list_cars.size(); ++i) {
            cCar* car = m_list_cars.at(i);
            if (!car->isStand()) continue;
            ++m_numberCarStand;
            car->setState(cCar::STATE_TO_COINS);
        }
    }
    autoMoveToEat();
    if (m_hasNewItem && m_dialogNewItem) {
        // Keeps the car reward from being paid twice for this level: after a win of level 7 the
        // value is 8, and 7 >= 8 fails on a replay.
        m_levelDropItem = m_level + 1;
        m_dialogNewItem->dropNewItem(this, m_lastZombiePositionX, m_lastZombiePositionY);
    }
    cTutorial::getInstance()->close();
    ScoreManager::getInstance()->StarsRemain(m_scoreInScrease);
    ScoreManager::getInstance()->PublishScore(m_level, false, false);
    if (engine::Random::global().nextU32() % 100 < kRatingChance) {
        MessageAlert* alert = MessageAlert::create(
            kRatingMessage, true, "Rate 5 Stars", [] { AppManager::shared()->rateMe(); }, "", nullptr);
        if (alert) alert->show(this, kRatingAlertZ);
    }
    // 2 is the won state, the value onKeyReleased compares m_state_endgame with; 1 is the lost
    // one.
    setEndGame(2);
}

void StateGamePlay::updateRemoveZombie() {
    bool coinDropped = false;
    // The predicate does the dropping as well as the choosing, so coins and raw items are made
    // while the zombie's type and position can still be read.
    m_list_zombies.removeIf([this, &coinDropped](cZombie* zombie) {
        if (!zombie->isDie()) return false;
        const int type = zombie->m_type;
        // The type check also guards the table lookup below, which uses the type as its index.
        if (zombie->leavesCoin() && isZombieType(type)) {
            cSoundManagement::GetInstance()->playSound(SOUND_COIN_DROP);
            createCoin(COIN_FROM_ZOMBIE[type], engine::Vec2(zombie->m_posX, zombie->m_posY));
            coinDropped = true;
        }
        // A bungee that rose away or found nothing to take was never fought:
        // it leaves nothing behind, off the screen where it went.
        if (zombie->leavesRawItem()) generateRawItem(type, zombie->bodyPosition());
        return true;
    });
    if (coinDropped) cSoundManagement::GetInstance()->playSound(SOUND_COIN_DROP);
}

// --- what the actors ask of the level ---------------------------------------------------------

cBullet* StateGamePlay::createBullet(int row, int col, engine::Vec2 pos, int targetY, int type) {
    return createPooledBullet(row, col, pos, targetY, type);
}

void StateGamePlay::createCoin(int value, engine::Vec2 pos) {
    const engine::Vec2 at =
        keptInside(engine::Vec2(pos.x - kDropOffsetX, pos.y), kCoinEdge, kCoinEdge, kCoinEdge, kCoinEdge);
    const int x = static_cast<int>(at.x), y = static_cast<int>(at.y);
    if (cCoin* coin = m_list_coins.findFirst([](cCoin* c) { return c->isFinished(); })) {
        coin->reset(value, x, y);
        return;
    }
    if (!_nodeGP) {
        engine::Log::error(kTag, "createCoin: no level scene to drop a coin of %d on", value);
        return;
    }
    cCoin* coin = cCoin::create(value, x, y);
    _nodeGP->addChild(coin, Z_COIN);
    m_list_coins.add(coin);
}

void StateGamePlay::generateRawItem(int zombieType, engine::Vec2 pos) {
    const int type = cRawItem::drawType(zombieType);
    if (type < 0) return;
    if (!_nodeGP) {
        engine::Log::error(kTag, "generateRawItem: no level scene to drop a raw item on");
        return;
    }
    const engine::Vec2 at = keptInside(engine::Vec2(pos.x - kDropOffsetX, pos.y), kRawItemEdgeX,
                                       kRawItemEdgeX, kRawItemEdgeBottom, kRawItemEdgeTop);
    cRawItem* item = cRawItem::create(type, static_cast<int>(at.x), static_cast<int>(at.y));
    _nodeGP->addChild(item, Z_RAW_ITEM);
    m_list_raw_items.add(item);
}

void StateGamePlay::createGraveStone() {
    const cWaveManagement* waves = cWaveManagement::getInstance();
    const int most = waves->m_graveMaxPerRow, count = waves->m_graveCount, columns = waves->m_graveColumns;
    if (most <= 0 || count <= 0 || columns <= 0) return;
    // Stones go into the rightmost columns. The number is capped at the board's width so that the
    // first column cannot be negative; with 9 columns on the board and 3 asked for, it is 6.
    const int firstColumn = NUM_COLUMNS - (columns < NUM_COLUMNS ? columns : NUM_COLUMNS);
    int perLane[NUM_LANES] = {};
    bool taken[NUM_LANES][NUM_COLUMNS] = {};
    // Captures by reference, so it sees each stone as soon as it is booked in perLane and taken.
    auto eligible = [&](int lane, int col) { return perLane[lane] < most && !taken[lane][col]; };
    for (int stone = 0; stone < count; ++stone) {
        // The draw walks the eligible cells until it has counted n of them; a
        // level asking for more stones than it has eligible cells stops here.
        int free = 0;
        // The free cells must be counted before each draw: the lane loop below has no end of its
        // own and would run forever with no eligible cell left.
        for (int lane = 0; lane < NUM_LANES; ++lane)
            for (int col = firstColumn; col < NUM_COLUMNS; ++col) free += eligible(lane, col) ? 1 : 0;
        if (free == 0) {
            engine::Log::error(
                kTag, "level %d asks for %d grave stones; only %d fit (at most %d a lane in %d columns)",
                m_level, count, stone, most, columns);
            return;
        }
        // At least 1. With 4 columns and a fraction of 0.5 it is 1 + 10 = 11, so the eleventh
        // eligible cell met gets the stone.
        int n = static_cast<int>(1 + engine::Random::global().nextFraction() * 5 * columns);
        // Wraps from the last lane to the first, since n may be larger than the number of free
        // cells; such a draw passes the same cells again until n runs out.
        for (int lane = 0;; lane = (lane + 1) % NUM_LANES) {
            bool placed = false;
            for (int col = firstColumn; col < NUM_COLUMNS && !placed; ++col) {
                // Only an eligible cell lowers n, because the second test is not reached for the
                // others. With n at 3 and two eligible cells in the first lane, the stone lands on
                // the first eligible cell of a later lane.
                if (!eligible(lane, col) || --n > 0) continue;
                // The cell is booked before the stone is created, so it stays used even if create
                // returns null.
                taken[lane][col] = true;
                ++perLane[lane];
                if (cGraveStone* grave = cGraveStone::create(lane, col)) {
                    if (cRowBatchNode* node = laneNode(lane)) node->addChild(grave, Z_GRAVE_STONE);
                    m_list_graves.add(grave);
                }
                placed = true;
            }
            if (placed) break;
        }
    }
}

void StateGamePlay::createFog() {
    const int columns = cWaveManagement::getInstance()->m_fogColumns;
    if (columns <= 0 || !m_gameNode) return;
    m_sprFog = engine::Sprite::create("Fog_big.png");
    // Anchored at the middle of its left edge, so each position given to the fog says where that
    // edge lies.
    m_sprFog->setAnchor(engine::Vec2(0.f, 0.5f));
    m_sprFog->setPosition(cellPoint(NUM_COLUMNS, kFogRow));
    m_sprFog->run(engine::MoveTo::create(kFogIn, cellPoint(NUM_COLUMNS - 1 - columns, kFogRow)));
    // Runs beside the move above: the fog swells for 2.2 seconds and shrinks for 2.2, without end.
    m_sprFog->run(engine::RepeatForever::create(
        engine::Sequence::create(engine::ScaleTo::create(kFogPulse, kFogPulseWidth, kFogPulseHeight),
                                 engine::ScaleTo::create(kFogPulse, 1.f, 1.f))));
    m_gameNode->addChild(m_sprFog.get(), kFogZ);
}

void StateGamePlay::checkMoveFog() {
    const int columns = cWaveManagement::getInstance()->m_fogColumns;
    // Covers two cases: a level without fog, where 0 >= 0 holds, and fog that is already pushed.
    // In the second the return countdown is not extended.
    if (m_fogPushed >= columns) return;
    m_fogPushed += columns;
    if (m_sprFog)
        m_sprFog->run(engine::MoveTo::create(
            kFogIn, cellPoint(NUM_COLUMNS - 1, kFogRow) - engine::Vec2(kFogOffLawn, 0.f)));
    m_countFogReturn = FOG_RETURN_TICKS;
}

void StateGamePlay::createHoleNuclear(engine::Vec2 cell) {
    const int row = static_cast<int>(cell.y);
    if (isLaneOnBoard(row) && !laneNode(row)) {
        engine::Log::error(kTag, "createHoleNuclear: lane %d has no node", row);
        return;
    }
    cNuclearHole* hole = cNuclearHole::create(cell);
    if (!hole) return;
    laneNode(row)->addChild(hole, Z_NUCLEAR_HOLE);
    m_list_holes.add(hole);
}

void StateGamePlay::boomEnemy(engine::Vec2 cell, int radius, int strength) {
    // Checked before any zombie is touched, so a bad strength does nothing except write the log
    // line.
    if (strength < 0 || strength > 1) {
        engine::Log::error(kTag, "boomEnemy: strength %d is outside 0..1; no blast", strength);
        return;
    }
    boomZombiesInCells(m_list_zombies, cell, radius, strength);
}

void StateGamePlay::slowZombieInLane(engine::Vec2 cell, int damage) {
    slowZombiesAround(m_list_zombies, cell, damage);
}

cPlant* StateGamePlay::getPlant(int row, int col) const {
    if (!isCellOnBoard(row, col)) {
        engine::Log::error(kTag, "getPlant: (row %d, column %d) is off the board", row, col);
        return nullptr;
    }
    // Null for an empty cell. The test looks at the position only, so a plant marked as removed is
    // still found until the removal step takes it out.
    return m_list_plants.findFirst([row, col](cPlant* p) { return p->m_row == row && p->m_col == col; });
}

cPlant* StateGamePlay::getAnyPlant() const {
    std::vector<int> free;
    for (std::size_t i = 0; i < m_list_plants.size(); ++i) {
        const cPlant* plant = m_list_plants.at(i);
        // Collects list indices of the plants that are neither gone nor already targeted. The
        // chosen plant is not marked here, so two calls can return the same one unless the caller
        // marks it.
        if (!plant->isRemoved() && !plant->m_isBungeeTarget) free.push_back(static_cast<int>(i));
    }
    if (free.empty()) return nullptr;
    cPlant* plant = m_list_plants.at(static_cast<std::size_t>(getRandomFromListIndex(free)));
    return plant && !plant->isRemoved() && !plant->m_isBungeeTarget ? plant : nullptr;
}

int StateGamePlay::getNumberCarStanding() const {
    return m_list_cars.count([](cCar* car) { return car->isRemoved(); });
}

void StateGamePlay::autoMoveToEat() {
    for (std::size_t i = 0; i < m_list_coins.size(); ++i) {
        cCoin* coin = m_list_coins.at(i);
        // Coins in another state are passed over, so one already on its way is not added to
        // m_moreCoin a second time.
        if (coin->getState() != cCoin::STATE_LYING) continue;
        m_moreCoin += coin->getValue();
        coin->moveToEat();
    }
    for (std::size_t i = 0; i < m_list_raw_items.size(); ++i) {
        cRawItem* item = m_list_raw_items.at(i);
        if (item->getState() == cRawItem::STATE_LYING) item->moveToEat();
    }
    // Unlike coins and raw items, the suns are sent off whatever state they are in.
    for (std::size_t i = 0; i < m_list_suns.size(); ++i) m_list_suns.at(i)->setState(cSun::STATE_COLLECT);
}
