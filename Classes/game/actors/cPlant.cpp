#include "game/actors/cPlant.h"

#include "core/AnimationTable.h"
#include "core/SoundTables.h"
#include "core/TrackingManager.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "game/actors/ActorFactories.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cRowBatchNode.h"
#include "social/ScoreManager.h"

namespace {

constexpr int kAnimPowerUp = 18;        // "animPower_up": 0 idle, 1 begin, 2 end
constexpr int kAnimUpgradeEffect = 33;  // "animUpgrade_effect": 0 back, 1 front
constexpr int kAnimTangleLine = 41;     // "animTangle_line": 0 worn
constexpr int kMovePowerIdle = 0, kMovePowerBegin = 1, kMovePowerEnd = 2;
constexpr int kMoveUpgradeBack = 0, kMoveUpgradeFront = 1;
constexpr int kZPowerUp = -1;
constexpr int kZUpgradeBack = -1;
const engine::Color3 kHitTint(155, 155, 155);

bool isComplete(engine::MovementEventType type) {
    return type == engine::MovementEventType::Complete;
}

}  // namespace

bool cPlant::acceptsCell(const char* kind, int row, int col) {
    if (isCellOnBoard(row, col)) return true;
    engine::Log::error("cPlant", "no %s on (row %d, column %d), off the board", kind, row, col);
    return false;
}

cPlant::cPlant(int row, int col, int type, PlantUse use)
    : m_plantLevel(1), m_col(col), m_row(row), m_type(type) {
    if (use == PlantUse::Planted) ScoreManager::getInstance()->PlantCreated(type);
    resetVariable();
}

// The unnamed bool only selects this overload; the plant starts at level 2 whatever value is
// passed.
cPlant::cPlant(int row, int col, int type, bool, PlantUse use)
    : m_plantLevel(2), m_col(col), m_row(row), m_type(type) {
    resetVariable();
    if (use == PlantUse::Planted) ScoreManager::getInstance()->PlantCreated(type);
}

cPlant::~cPlant() {
    // Their listeners and actions call back into this plant.
    dropSkeleton(m_body);
    dropSkeleton(m_powerUp);
    dropSkeleton(m_tangleLine);
}

// Silences a skeleton without taking it from its parent: another holder may keep it after the
// plant is gone, and a later callback would reach a destroyed plant.
void cPlant::dropSkeleton(engine::RefPtr<engine::Armature>& skeleton) {
    if (!skeleton) return;
    skeleton->animation().setMovementListener(nullptr);
    skeleton->animation().setFrameEventListener(nullptr);
    skeleton->cleanup();
}

void cPlant::resetVariable() {
    const engine::Vec2 centre =
        convertIndexToPos(engine::Vec2(static_cast<float>(m_col), static_cast<float>(m_row)));
    m_posX = static_cast<int>(centre.x);
    m_posY = static_cast<int>(centre.y);
    m_state = STATE_ALIVE;
    m_shieldHealth = 0;
    m_health = m_maxHealth = plantHealthOf(m_type);
    m_shootTimer = TIME_SHOOT_DELAY[0];
    m_produceTimer = 0;
    m_hitFlash = 0;
    m_hasMoney = false;
    m_isShooting = false;
    m_isBungeeTarget = false;
    m_showEffects = true;
    m_boostSpread = 0;
    m_isBoosting = false;
    m_boostDelay = 0;
    m_boostCount = 0;
}

void cPlant::onExit() {
    engine::Node::onExit();
    // m_body still holds the body after this, until the destructor, which is why the destructor
    // has to silence it.
    if (m_body && m_body->parent() == this) m_body->removeFromParent();
    removeAllChildren();
}

bool cPlant::isLight() const {
    return m_type == PLANT_LIGHT;
}

// --- the body ---------------------------------------------------------------------------

void cPlant::playAnim(int index) {
    // The bombs' checkDie reads this index to tell standing from blasting, so body movements have
    // to be started through playAnim.
    m_animIndex = index;
    m_body->animation().playByIndex(index);
}

void cPlant::addPlantToLayer() {
    m_body->setPosition(static_cast<float>(m_posX), static_cast<float>(m_posY));
    m_body->setAnchor(engine::Vec2(0.5f, 0.5f));
    // This starts movement 0, so a kind that stands in another movement has to call playAnim after
    // addPlantToLayer.
    playAnim(0);
    setScaleAnim(m_body.get());
    addChild(m_body.get(), 0, BODY_TAG);
}

// The effect is a child of the body, drawn behind it, so it scales and leaves with the body;
// m_body must exist first.
void cPlant::addBoostToLayer() {
    m_powerUp = createLawnArmature(kAnimPowerUp);
    m_powerUp->setVisible(false);
    m_powerUp->animation().setMovementListener(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            onPowerMovementEvent(a, type, movement);
        });
    m_body->addChild(m_powerUp.get(), kZPowerUp);
}

void cPlant::bindFrameEvents() {
    m_body->animation().setFrameEventListener(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
            onFrameEvent(bone, event, origin, current);
        });
}

void cPlant::rebuildBody(int animId, float rise, const std::function<void(engine::Armature*)>& setUp) {
    if (m_body) {
        m_body->animation().setMovementListener(nullptr);
        m_body->animation().setFrameEventListener(nullptr);
        if (m_body->parent()) m_body->removeFromParent();
    }
    m_body = createLawnArmature(animId);
    m_body->setPosition(static_cast<float>(m_posX), static_cast<float>(m_posY) + rise);
    m_body->setAnchor(engine::Vec2(0.5f, 0.5f));
    // The bone pointers still refer to the old body here, so setUp has to look up each one the
    // kind uses. It runs before the idle starts, so the callbacks are bound by then.
    if (setUp) setUp(m_body.get());
    playAnim(0);
    setScaleAnim(m_body.get());
    addChild(m_body.get(), 0);
    addBoostToLayer();
}

// --- the per-frame step -------------------------------------------------------------------

void cPlant::onFrameEvent(engine::Bone*, const std::string&, int, int) {}

void cPlant::update() {
    // The tint counts down before new damage is read, so a bite gets its full 15: at speed 1 it
    // clears on the 15th update after the bite, at speed 2 on the 8th. A new bite starts the count
    // again.
    if (m_hitFlash > 0) {
        m_hitFlash -= m_game_speed;
        if (m_hitFlash <= 0) m_body->setColor(engine::Color3::white());
    }
    const int damage = m_lost_health_plant.take(m_row, m_col);
    if (damage > 0) {
        m_hitFlash = HIT_FLASH_FRAMES;
        m_health -= damage;
        HandleEating(damage);
        // A producing plant already glowing toward its product keeps its colour.
        if (m_produceTimer < GLOW_START) m_body->setColor(kHitTint);
    }
    if (damage == DamageInbox::SHOVEL_DAMAGE) setState(STATE_REMOVED);
    checkDie();
}

void cPlant::setState(int state) {
    m_state = state;
    if (state == STATE_REMOVED) freeCell();
}

void cPlant::freeCell() {
    if (m_cellFreed) return;
    m_cellFreed = true;
    m_slot_plant.set(m_row, m_col, false);
}

void cPlant::HandleEating(int) {}

void cPlant::checkDie() {
    if (m_health > 0) return;
    setState(STATE_REMOVED);
    cSoundManagement::GetInstance()->playSound(SOUND_CHK_CHK);
    freeCell();
    // The line hangs from the lane node, so it does not leave with the plant's children.
    removeTangle();
    ScoreManager::getInstance()->PlantKilled(m_type);
}

// --- boost ---------------------------------------------------------------------------------

void cPlant::startBoost() {
    // A repeated boost starts over because the delay and the count are set anew here. Kinds that
    // the switch leaves alone, the wall and the plain carrot keep the 20-frame delay with a count
    // of 0.
    m_isShooting = false;
    m_isBoosting = true;
    m_boostDelay = BOOST_START_DELAY;
    m_boostCount = 0;
    switch (m_type) {
        case PLANT_SUN_FLOWER:
            // advanceProduction leaves the glow alone during a boost, so it stays at full.
            setGlowOpacity(255);
            m_boostCount = NUMBER_BOOSTING[0];
            m_boostDelay = FRAME_DELAY_BOOSTING[0];
            break;
        case PLANT_GUN:
            m_boostCount = NUMBER_BOOSTING[1];
            m_boostDelay = FRAME_DELAY_BOOSTING[1];
            break;
        case PLANT_CARROT:
            if (isUpgraded()) {
                m_boostCount = NUMBER_BOOSTING[2];
                m_boostDelay = FRAME_DELAY_BOOSTING[2];
            } else {
                playAnim(2);  // its boost attack
            }
            break;
        case PLANT_FROZEN_GUN:
            m_boostCount = 1;
            break;
        case PLANT_WALL:
            if (m_shieldBone) {
                m_shieldBone->changeDisplay(0);
                if (engine::Node* shield = m_shieldBone->displayNode()) shield->setVisible(true);
                m_shieldBone->setOpacity(255);
            }
            m_shieldHealth = WALL_SHIELD_HEALTH;
            // The base update takes damage from m_health alone, so the shield absorbs bites only
            // because its points are added here as well; m_maxHealth stays as it was.
            m_health += WALL_SHIELD_HEALTH;
            break;
        default:
            break;
    }
    // Without effects the boost still runs, since its counters are already set; only the scaling
    // and the power-up skeleton are skipped.
    if (!m_showEffects) return;
    m_body->run(engine::ScaleTo::create(BOOST_SCALE_SECONDS, BOOST_SCALE));
    if (m_powerUp) {
        m_powerUp->setVisible(true);
        m_powerUp->animation().playByIndex(kMovePowerBegin);
    }
}

// Plays the closing movement, whose completion hides the effect in onPowerMovementEvent. The delay
// postpones only the body's scaling: with 0.5 the body is back to size after 0.7 seconds.
void cPlant::endBoost(float scaleDelay) {
    m_isBoosting = false;
    if (m_powerUp) m_powerUp->animation().playByIndex(kMovePowerEnd);
    engine::FiniteTimeAction* back = engine::ScaleTo::create(BOOST_SCALE_SECONDS, 1.f);
    m_body->run(scaleDelay > 0.f ? engine::Sequence::create(engine::DelayTime::create(scaleDelay), back)
                                 : back);
}

void cPlant::onPowerMovementEvent(engine::Armature*, engine::MovementEventType type,
                                  const std::string& movement) {
    // The effect goes from begin to idle to end. On other kinds the idle repeats until endBoost
    // plays the end, but the wall goes to the end after one idle loop and gets its body scaled
    // back here.
    if (m_type == PLANT_TOMATO || m_type == PLANT_LIGHT || !m_powerUp) return;
    if (isComplete(type) && movement == "Animation_begin") {
        m_powerUp->animation().playByIndex(kMovePowerIdle);
    } else if (isComplete(type) && movement == "Animation_end") {
        m_powerUp->setVisible(false);
        if (m_type == PLANT_WALL) m_body->run(engine::ScaleTo::create(BOOST_SCALE_SECONDS, 1.f));
    } else if (type == engine::MovementEventType::LoopComplete && movement == "Animation_Idle" &&
               m_type == PLANT_WALL) {
        m_powerUp->animation().playByIndex(kMovePowerEnd);
    }
}

// --- upgrade ---------------------------------------------------------------------------------

void cPlant::levelUp() {
    m_plantLevel += 1;
    m_isShooting = false;
    if (!m_showEffects) return;
    TrackingManager::logEvent("LevelUp", "LevelUp", plantNameOf(m_type), 0);
    // The tomato's levelUp swaps its body right after this call, and the effect would be lost with
    // the old one.
    if (m_type != PLANT_TOMATO) showUpgradeEffect();
    cSoundManagement::GetInstance()->playSound(SOUND_UPGRADE);
}

// Two copies of one skeleton enclose the body, one behind and one in front. Only the front copy
// has a listener; its end removes both by tag.
void cPlant::showUpgradeEffect() {
    engine::Armature* back = createLawnArmature(kAnimUpgradeEffect);
    back->setVisible(true);
    back->animation().playByIndex(kMoveUpgradeBack);
    m_body->addChild(back, kZUpgradeBack, UPGRADE_BACK_TAG);

    engine::Armature* front = createLawnArmature(kAnimUpgradeEffect);
    front->animation().playByIndex(kMoveUpgradeFront);
    front->animation().setMovementListener(
        [this](engine::Armature* a, engine::MovementEventType type, const std::string& movement) {
            // onMovementEvent is not virtual, so this reaches the base version and not a kind's
            // method of the same name, such as the tomato's, which would remove the plant.
            cPlant::onMovementEvent(a, type, movement);
        });
    if (cUtils::getCurrentLanguage() != 0) {
        for (const char* bone : {"Layer9", "Level_up_EN"})
            if (engine::Bone* b = front->bone(bone)) b->changeDisplay(1);
    }
    m_body->addChild(front, Z_UPGRADE_FRONT, UPGRADE_FRONT_TAG);
}

void cPlant::onMovementEvent(engine::Armature*, engine::MovementEventType type, const std::string& movement) {
    if (!isComplete(type) || movement != "Animation1_front" || !m_body) return;
    m_body->removeChildByTag(UPGRADE_BACK_TAG);
    m_body->removeChildByTag(UPGRADE_FRONT_TAG);
}

void cPlant::onLightMovementEvent(engine::Armature*, engine::MovementEventType type, const std::string&) {
    if (isComplete(type)) setState(STATE_REMOVED);
}

// --- production ---------------------------------------------------------------------------

bool cPlant::advanceProduction() {
    // At speed 1 the timer reaches 1440 on the 1440th update and the next one returns true,
    // leaving the glow as it was.
    if (m_produceTimer >= PRODUCE_CYCLE) {
        m_produceTimer = 0;
        return true;
    }
    m_produceTimer += m_game_speed;
    // The glow runs from 0 at 1185 to 255 at 1440, one unit per timer tick, which just fills the
    // opacity's range.
    if (m_produceTimer >= GLOW_START && !m_isBoosting) setGlowOpacity((m_produceTimer - GLOW_START) % 256);
    return false;
}

void cPlant::setGlowOpacity(int opacity) {
    // The value has to lie in 0 to 255, since the cast would wrap a larger one.
    const auto value = static_cast<uint8_t>(opacity);
    if (m_glowBone) m_glowBone->setOpacity(value);
    if (m_glowBone2 && m_power > 1) m_glowBone2->setOpacity(value);
}

void cPlant::makeGlowingBody(int animId, const char* glowBone) {
    m_body = createLawnArmature(animId);
    m_body->setCascadesOpacity(false);
    m_glowBone = m_body->bone(glowBone);
    if (m_glowBone) m_glowBone->setOpacity(0);
}

// --- tangle-ring line ------------------------------------------------------------------------

void cPlant::addTangleToLayer() {
    cRowBatchNode* lane = laneNode(m_row);
    if (!lane) {
        engine::Log::error("cPlant", "no lane node to put a tangle line on for lane %d", m_row);
        return;
    }
    // removeTangle also clears the cell's m_slot_tangle, which this method does not set.
    if (m_tangleLine) removeTangle();
    m_tangleLine = createLawnArmature(kAnimTangleLine);
    m_tangleLine->animation().playByIndex(0);
    m_tangleLine->setPosition(static_cast<float>(m_posX) - TANGLE_OFFSET,
                              static_cast<float>(m_posY) - TANGLE_OFFSET);
    m_tangleLine->setAnchor(engine::Vec2(0.5f, 0.5f));
    lane->addChild(m_tangleLine.get(), Z_TANGLE_LINE);
}

void cPlant::removeTangle() {
    if (!m_tangleLine) return;
    if (m_tangleLine->parent()) m_tangleLine->removeFromParent();
    m_tangleLine.reset();
    m_slot_tangle.set(m_row, m_col, false);
}
