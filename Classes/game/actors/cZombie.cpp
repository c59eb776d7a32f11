#include "game/actors/cZombie.h"

#include "core/AnimationTable.h"
#include "core/GameStates.h"
#include "core/LevelFiles.h"
#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/actions.h"
#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/actors/BoardServices.h"
#include "game/actors/BulletTables.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/LawnBoard.h"
#include "game/actors/LoadoutTables.h"
#include "game/actors/ZombieGlobals.h"
#include "game/actors/ZombieTables.h"
#include "game/actors/cBullet.h"
#include "game/actors/cWaveManagement.h"
#include "social/ScoreManager.h"

namespace {

constexpr const char* kTag = "cZombie";

constexpr int kAnimZombie = 0;          // "animZombie": its sheet holds the flying parts
constexpr int kAnimBloodEffect = 34;    // where the hammer strikes
constexpr int kAnimSmellEffect = 44;    // the level-3 stink
constexpr int kMoveDoneLook = 3;        // what a fading puzzle zombie shows
constexpr int kRandomStartFrames = 30;  // a walk starts at a random frame below this

// Entering from the right edge: x 800 + int(40 + r x 100), so 840..940.
constexpr float kEdgeX = 800.f;
constexpr float kEdgeMin = 40.f;
constexpr float kEdgeSpread = 100.f;
constexpr float kEdgeFeetY = 345.f;
constexpr float kEdgeLaneHeight = 80.f;  // entering zombies stand 80 px apart, lane to lane
// Set down on a cell: x 255 + 65 col, y 345 - 81 lane.
constexpr float kCellFeetX = 255.f;

constexpr int kGlobalHintColumns = 3;  // the GLOBAL card lights up for a zombie this close
constexpr int kGlobalItem = 2;

const engine::Color3 kHitTint(255, 73, 0);
const engine::Color3 kSlowTint(58, 166, 255);

const engine::Vec2 kAnchor(0.7f, 0.f);
const engine::Vec2 kOffScreen(-999.f, -999.f);
constexpr float kHitEffectRise = 50.f;

// The flying parts: sprite frames of "animZombie"'s sheet, and a file.
constexpr const char* kArmFrame = "zombie/Zombie0/zombie0_lefthand.png";
constexpr const char* kFlagArmFrame = "zombie/Zombie0/zombie0_lefthand_flag.png";
constexpr const char* kHeadFile = "zombie0_head_noMask.png";
constexpr float kPartScale = 0.7f;
constexpr float kPartJumpSeconds = 1.f;
constexpr float kPartFadeSeconds = 3.f;
constexpr float kPartTurnSeconds = 0.5f;
constexpr float kPartTurnDegrees = 80.f;
constexpr float kFadeOutSeconds = 1.f;

}  // namespace

// --- construction -----------------------------------------------------------------------

cZombie::cZombie(int type, bool isFlag) : m_type(type) {
    m_hasMoney = false;
    // Only the front of the list is compared, so the ids must stand in rising order. With {3, 7},
    // zombie 3 takes the first entry and leaves 7 at the front; an id already passed would block
    // those behind it.
    if (!m_random_zombie_money.empty() && m_random_zombie_money.front() == m_currentIDZombie) {
        m_hasMoney = true;
        m_random_zombie_money.erase(m_random_zombie_money.begin());
    }
    // Counted after the comparison, so this zombie was tested against its own number and the next
    // one gets the number after it.
    m_currentIDZombie += 1;
    m_isFlag = isFlag;
    // The lane has to be known before InitVars, which works out m_posY from it: lane 2 gives 345 -
    // 80 x 2 = 185.
    m_lane = cWaveManagement::getInstance()->getLaneBorn();
    InitVars();
}

cZombie::cZombie(int type, int lane, bool isFlag) : m_type(type), m_lane(lane), m_isFlag(isFlag) {
    InitVars();
}

cZombie::cZombie(int type, int lane, int col, bool isFlag) : m_type(type), m_lane(lane), m_isFlag(isFlag) {
    InitVars();
    // Replaces the edge position InitVars has just drawn. Column 3 gives x 255 + 65 x 3 = 450, and
    // columnAtX turns that back into (450 - 223) / 65 = 3.49, so 3.
    m_posX = kCellFeetX + CELL_WIDTH * static_cast<float>(col);
    m_posY = kEdgeFeetY - LANE_HEIGHT * static_cast<float>(lane);
    m_col = columnAtX(m_posX);
}

cZombie::cZombie(int type, int lane, engine::Vec2 feet, bool isFlag)
    : m_type(type), m_lane(lane), m_isFlag(isFlag) {
    // InitVars is skipped here, so no random number is used up; the remaining members keep the
    // start values of their declarations.
    m_health = m_maxHealth = isZombieType(type) ? HEALTH_ZOMBIE[type] : 0;
    m_posX = feet.x;
    m_posY = feet.y;
    m_col = columnAtX(m_posX);
}

cZombie::~cZombie() {
    // The body's listeners and actions call back into this zombie.
    if (m_body) {
        m_body->animation().setMovementListener(nullptr);
        m_body->animation().setFrameEventListener(nullptr);
        // The fade-out of STATE_DONE runs on the body and ends in a call that captured this
        // zombie, so it must not outlive it.
        m_body->cleanup();
    }
}

// Leaves the part flags, the money and the flag-bearer mark alone: the constructors and wearParts
// set those. It does overwrite m_isUsed and m_isInGame, which is why ResetLane puts them aside
// first.
void cZombie::InitVars() {
    m_lightCooldown = 0;
    // A draw of 0.5 gives 800 + 90 = 890, which is column 10, beyond the board's right end; the
    // zombie has to walk in before it counts in a lane.
    m_posX = kEdgeX + static_cast<float>(static_cast<int>(kEdgeMin + lawnRandom() * kEdgeSpread));
    m_posY = kEdgeFeetY - kEdgeLaneHeight * static_cast<float>(m_lane);
    // Known before the first tick: a blast in the frame of the spawn compares columns.
    m_col = columnAtX(m_posX);
    m_speed = 0.f;
    m_state = STATE_WALK;
    m_slowTimer = 0;
    m_hitFlash = 0;
    // A type outside the tables gets 0 health instead of reading past the end of HEALTH_ZOMBIE.
    m_health = m_maxHealth = isZombieType(m_type) ? HEALTH_ZOMBIE[m_type] : 0;
    m_isHopping = m_isDeepSlowed = m_isBlasted = m_isUsed = false;
    m_isInGame = true;
    m_biteWait = true;
    m_tapCount = 0;
    m_zombieLevel = 1;
    m_leftUnharmed = false;
}

// --- the body ------------------------------------------------------------------------------

void cZombie::createArmature(bool) {
    if (!m_body) {
        m_body = createLawnArmature(isZombieType(m_type) ? ZOMBIE_ANIM[m_type] : kAnimZombie);
        playBody(0);
    }
    seatBody();
    // Both callbacks capture this zombie, so whatever lets go of the body must clear them first,
    // as releaseLook and the destructor do.
    m_body->animation().setFrameEventListener(
        [this](engine::Bone* bone, const std::string& event, int origin, int current) {
            onFrameEvent(bone, event, origin, current);
        });
    m_body->animation().setMovementListener(
        [this](engine::Armature* body, engine::MovementEventType type, const std::string& movement) {
            onMovementEvent(body, type, movement);
        });
    addChild(m_body.get(), Z_BODY);

    m_hitEffect = createLawnArmature(kAnimBloodEffect);
    m_hitEffect->setAnchor(kAnchor);
    // Stays hidden until hitHammer shows it; z-order 0 puts it in front of the body at -1.
    m_hitEffect->setVisible(false);
    addChild(m_hitEffect.get(), 0);
}

void cZombie::seatBody() {
    m_body->setPosition(kOffScreen);
    m_body->setAnchor(kAnchor);
    setBodySpeed(walkScale() * static_cast<float>(m_game_speed));
}

void cZombie::wearParts(bool armAndHead, bool shield) {
    m_headLost = m_armLost = !armAndHead;
    // A true flag means that the stage is already behind the zombie, so for a kind without a
    // shield no branch of advanceShieldStage can fire.
    m_shieldLost = m_shieldStage2 = m_shieldStage1 = !shield;
}

void cZombie::playFirstMovement(int index, bool randomStart) {
    playBody(index);
    // Zombies that start together do not step in unison. A draw of 0.5 starts at frame 15.
    if (randomStart && m_body)
        m_body->animation().gotoAndPlay(static_cast<int>(kRandomStartFrames * lawnRandom()));
}

void cZombie::playBody(int index) {
    // -1 lies before frame 0, so reachedFrame(0) already holds on the first check of a new
    // movement.
    m_watchedFrame = -1;
    if (m_body) m_body->animation().playByIndex(index);
}

// Tests the half-open span from the watched frame (excluded) to the current one (included).
// Watched 10 and now 13: frame 12 was reached, frame 10 was not. Watched 28 and now 2, after a
// wrap: 29 and 1 were reached, 15 was not. A full loop between two watches cannot be told from no
// wrap, so watchFrames has to run more often than the movement loops.
bool cZombie::reachedFrame(int frame) const {
    if (!m_body) return false;
    const int now = m_body->animation().currentFrameIndex();
    if (now >= m_watchedFrame) return m_watchedFrame < frame && frame <= now;
    // Wrapped past the end of a looping movement since.
    return frame > m_watchedFrame || frame <= now;
}

void cZombie::watchFrames() {
    m_watchedFrame = m_body ? m_body->animation().currentFrameIndex() : -1;
}

float cZombie::walkScale() const {
    return isZombieType(m_type) ? ZOMBIE_SPEED[m_type] / ZOMBIE_SPEED_NORMAL[m_type] : 1.f;
}

void cZombie::setBodySpeed(float scale) {
    if (m_body) m_body->animation().setSpeedScale(scale);
}

void cZombie::tintBody(engine::Color3 colour) {
    if (m_body) m_body->setColor(colour);
}

void cZombie::placeBody() {
    if (m_body) m_body->setPosition(m_posX, m_posY);
}

engine::Vec2 cZombie::bodyPosition() const {
    return m_body ? m_body->position() : engine::Vec2(m_posX, m_posY);
}

// Members are emptied as they are released, so a second run finds nulls and does nothing.
void cZombie::releaseLook() {
    if (m_body) {
        // The listeners go before the removal, so that no event from the departing body reaches
        // this zombie.
        m_body->animation().setMovementListener(nullptr);
        m_body->animation().setFrameEventListener(nullptr);
        if (m_body->parent())
            m_body->removeFromParent();
        else
            m_body->cleanup();
        m_body.reset();
    }
    m_smell.reset();  // it rode on the body
    // A plain pointer to a bone of the body just released; kept, it would dangle and endStoneSlow
    // or hideBones would follow it.
    m_shieldBone = nullptr;
    // The loop runs over the members' addresses, so reset() empties the members themselves and not
    // copies.
    for (engine::RefPtr<engine::Armature>* look : {&m_hitEffect})
        if (*look) {
            if ((*look)->parent()) (*look)->removeFromParent();
            look->reset();
        }
    for (engine::RefPtr<engine::Sprite>* part : {&m_armSprite, &m_headSprite, &m_shieldSprite})
        if (*part) {
            if ((*part)->parent()) (*part)->removeFromParent();
            part->reset();
        }
}

void cZombie::onExit() {
    engine::Node::onExit();
    releaseLook();
}

// --- the per-tick step ------------------------------------------------------------------------

void cZombie::update() {
    if (m_state == STATE_DONE) return;  // the fade-out runs by itself
    if (m_lightCooldown > 0) m_lightCooldown -= m_game_speed;
    m_col = columnAtX(m_posX);
    if (m_col < NUM_COLUMNS) {
        setEnemyInLane();
        BoardServices* board = BoardServices::current();
        if (board && currentState == STATE_GAME_PLAY && m_level == 1 && m_type == ZOMBIE_BUCKET)
            board->onTutorialBucketZombie();
        if (board && (currentState == STATE_GAME_PLAY || currentState == STATE_ENDLESS) &&
            m_col < kGlobalHintColumns && m_level > LEVEL_UNLOCK_ITEM[kGlobalItem])
            board->highlightGlobalItem();
    }
    if (m_hitFlash > 0 && !isDeadandRemove()) {
        if (--m_hitFlash == 0) tintBody(engine::Color3::white());
    }
    switch (m_state) {
        case STATE_WALK:
            walk();
            break;
        case STATE_EAT:
            eat();
            break;
        case STATE_KILLED:
        case STATE_RUN_OVER:
        case STATE_BURNT:
            if (!m_body || !m_body->animation().isPlaying()) setState(STATE_REMOVED);
            break;
        case STATE_EAT_BRAIN:
            eatBrain();
            break;
        default:
            break;
    }
    placeBody();
}

void cZombie::walk() {
    const float gs = static_cast<float>(m_game_speed);
    // Distance and animation speed share the slow factor, so the feet keep pace with the ground.
    // With m_speed 1 and game speed 2 a tick covers 2 pixels, 1.4 under the plain slow and 0.7
    // under the deep one. m_speed is 0 between steps, and then nothing moves.
    if (!isSlowed()) {
        setBodySpeed(walkScale() * gs);
        m_posX -= m_speed * gs;
    } else if (stoneTakesSlow()) {
        // The zombie walks on at full speed.
        setBodySpeed(gs);
        m_posX -= m_speed * gs;
        if (--m_slowTimer == 0) endStoneSlow();
    } else {
        const float f = slowFactor();
        setBodySpeed(walkScale() * f * gs);
        m_posX -= m_speed * f * gs;
        // The timer drops by one a tick whatever the game speed, so a slow covers 180 ticks of
        // walking and eating together. The scale handed over is the walking one; eat() hands over
        // the bare game speed, because walkScale() belongs to the walk alone.
        if (--m_slowTimer == 0) endSlow(walkScale() * gs);
    }
    if (hasCrossedLawn(m_posX)) EndGame();
    // The board check comes first because it guards the grid lookup: a zombie still entering has a
    // column off the board. The hopping zombie is left out and does not stop for plants here.
    if (isCellOnBoard(m_lane, m_col) && m_type != ZOMBIE_HOPPING && m_slot_plant.get(m_lane, m_col)) {
        setState(STATE_EAT);
        m_lost_health_plant.add(m_lane, m_col, 1);  // the arrival mark
    }
    if (!m_isInGame && hasReachedBigBrain(m_posX)) reachBigBrain();
}

void cZombie::eat() {
    // One "startEating" event buys one bite: takeBite sets m_biteWait again, so the ticks until
    // the next event add nothing. A headless zombie stays at the plant but no longer harms it.
    if (!m_biteWait && !m_headLost && isCellOnBoard(m_lane, m_col))
        m_lost_health_plant.add(m_lane, m_col, takeBite());
    const float gs = static_cast<float>(m_game_speed);
    if (!isSlowed()) {
        setBodySpeed(gs);
    } else {
        setBodySpeed(gs * slowFactor());
        if (--m_slowTimer == 0) {
            // endStoneSlow restores only the colour; the speed comes back on the next tick through
            // the unslowed branch.
            if (stoneTakesSlow())
                endStoneSlow();
            else
                endSlow(gs);
        }
    }
    // The plant may have been eaten by another zombie or taken away, so the cell is looked at
    // again every tick. Returning to the walk zeroes m_speed until the next "startMove".
    if (!isCellOnBoard(m_lane, m_col) || !m_slot_plant.get(m_lane, m_col)) setState(STATE_WALK);
}

void cZombie::eatBrain() {
    // Filed under the lane alone, with no column check as in eat(), since a zombie at the brain
    // may already stand off the board.
    if (!m_biteWait && !m_headLost) m_lost_health_brain.add(m_lane, takeBite());
}

int cZombie::takeBite() {
    cSoundManagement::GetInstance()->playSoundMulti(SOUND_CHOMP, SOUND_CHOMP_5 - SOUND_CHOMP);
    m_biteWait = true;
    return static_cast<int>(ZOMBIE_DAME[m_type]);
}

void cZombie::endSlow(float scaleBack) {
    // A dying zombie keeps the colour and the speed its death gave it.
    if (isDeadandRemove()) return;
    m_isDeepSlowed = false;
    tintBody(engine::Color3::white());
    setBodySpeed(scaleBack);
}

bool cZombie::stoneTakesSlow() const {
    return m_type == ZOMBIE_TOMBSTONE && !m_shieldLost;
}

void cZombie::endStoneSlow() {
    m_isDeepSlowed = false;
    if (m_shieldBone) m_shieldBone->setColor(engine::Color3::white());
}

void cZombie::reachBigBrain() {
    BoardServices* board = BoardServices::current();
    if (board && board->IsBigBrainExist(m_lane)) {
        // The hopping zombie takes the brain at once and walks on.
        if (m_type == ZOMBIE_HOPPING)
            board->KillBigBrain(m_lane);
        else
            setState(STATE_EAT_BRAIN);
    } else {
        setState(STATE_DONE);
    }
}

void cZombie::onFrameEvent(engine::Bone*, const std::string& event, int, int) {
    // The speed is chosen when the event fires and then holds until "endMove" or a fresh walk sets
    // it to 0.
    if (event == "startMove")
        m_speed = m_state == STATE_FLYING ? ZOMBIE_SPEED_FLY : ZOMBIE_SPEED[m_type];
    else if (event == "endMove")
        m_speed = 0.f;
    else if (event == "startEating")
        m_biteWait = false;
}

void cZombie::onMovementEvent(engine::Armature*, engine::MovementEventType type,
                              const std::string& movement) {
    if (type != engine::MovementEventType::Complete) return;
    // The names must match the skeleton's data letter for letter, odd spelling included. The first
    // one only chains to movement 8 and leaves the state alone; the second puts the zombie back on
    // its feet.
    if (movement == "Animation_Balloon_Droped")
        playBody(8);
    else if (movement == "Animation_Balloon_Stuned")
        setState(STATE_WALK);
}

// --- hits ------------------------------------------------------------------------------------

bool cZombie::getHit(int damage, int kind) {
    if (isDeadandRemove()) return false;
    m_health -= damage;
    // Parts fall before the kill is decided, so the deadly hit can still throw one. As it throws
    // one at most, a zombie killed with its arm on keeps its head.
    dropParts();
    if (m_health < 1) setState(STATE_KILLED);
    // Comes after the kill so that black stays: the flash further down skips dying zombies and
    // will not repaint it.
    if (kind == BULLET_MISSILE) tintBody(m_health > 0 ? kHitTint : engine::Color3::black());
    const float gs = static_cast<float>(m_game_speed);
    if (kind == HIT_SLOW) {
        // A new slowing hit refills the timer and does not add to it: with 50 ticks left it goes
        // back to 180, not to 230.
        m_slowTimer = SLOW_TICKS;
        if (stoneTakesSlow()) {
            if (m_shieldBone) m_shieldBone->setColor(kSlowTint);
        } else {
            if (!isDeadandRemove()) tintBody(kSlowTint);
            setBodySpeed(walkScale() * slowFactor() * gs);
        }
    } else if (!isSlowed() && !isDeadandRemove()) {
        // Skipped while slowed, because the end of the flash paints the body white and would wipe
        // out the blue of a slow still running.
        m_hitFlash = HIT_FLASH_TICKS;
        tintBody(kHitTint);
    }
    cSoundManagement* sound = cSoundManagement::GetInstance();
    if (kind == HIT_CARROT || kind == BULLET_MISSILE || kind == HIT_HOMING_CARROT)
        sound->playSound(SOUND_HIT_ROCKET);
    else if (m_shieldLost)
        sound->playSound(SOUND_PLASTIC_HIT);
    return true;
}

void cZombie::dropParts() {
    // At most one part a hit: the arm before the head.
    if (!m_armLost && m_health < HEALTH_DROP_ZOMBIE[1]) {
        if (engine::Bone* hand = m_body ? m_body->bone("Hand_left") : nullptr) {
            hand->stopAllActions();
            hideBone(hand);
        }
        // The base dropHand sets m_armLost, which opens the way to the head on a later hit.
        dropHand();
    } else if (!m_headLost && m_health < HEALTH_DROP_ZOMBIE[0]) {
        if (m_body) {
            if (engine::Bone* eyes = m_body->bone("eyes")) {
                eyes->changeDisplay(0);
                eyes->setVisible(false);
                eyes->detachFromParentBone();
            }
            for (const char* name : {"Mouth", "mash"})
                if (engine::Bone* bone = m_body->bone(name)) bone->setDisplayedOpacity(0);
            for (const char* name : {"Head", "Mouth", "mash"})
                if (engine::Bone* bone = m_body->bone(name))
                    if (engine::Node* shown = bone->displayNode()) shown->setVisible(false);
        }
        // The base dropHead sets m_headLost, which stops the bites in eat() and eatBrain()
        // although the zombie goes on until its health is gone.
        dropHead();
        cSoundManagement::GetInstance()->playSound(SOUND_ZOMBIE_FALLING);
    }
}

int cZombie::drawDirection() {
    return lawnRandom() * 100.f > 50.f ? 1 : -1;
}

void cZombie::throwPart(engine::Sprite* part, engine::Vec2 offset, engine::Vec2 jump, float height, int jumps,
                        int dir) {
    part->setScale(kPartScale);
    part->setVisible(false);
    addChild(part);
    // The part hangs on the zombie node, which the tick does not move; only the body follows the
    // feet. So the feet have to be added in here, and the part stays where it lands while the
    // zombie walks on.
    const engine::Vec2 start(m_posX + offset.x, m_posY + offset.y);
    part->setPosition(start);
    part->setVisible(true);
    // With the feet at (500, 200), offset (10, 40), jump (60, 25) and dir -1, the part starts at
    // (510, 240) and lands at (450, 215).
    const engine::Vec2 landing(start.x + static_cast<float>(dir) * jump.x, start.y - jump.y);
    // The fade waits for the jump, while the turn below runs beside it. The faded sprite remains a
    // child at opacity 0 until releaseLook removes it.
    part->run(engine::Sequence::create(engine::JumpTo::create(kPartJumpSeconds, landing, height, jumps),
                                       engine::FadeTo::create(kPartFadeSeconds, 0)));
    part->run(engine::RotateTo::create(kPartTurnSeconds, static_cast<float>(dir) * kPartTurnDegrees));
}

engine::Sprite* cZombie::partSprite(const char* frame) {
    // The frames come with the common zombie's sheet, registered with its skeleton.
    engine::ArmatureDataManager::instance().addArmatureFile(getExportFromAnim(kAnimZombie));
    return engine::Sprite::createWithFrameName(frame);
}

void cZombie::dropHand() {
    // Returns without setting m_armLost, so this kind must have the arm marked lost from the
    // start, or dropParts would choose the arm on every low hit and never get further.
    if (m_type == ZOMBIE_HOPPING) return;
    const int dir = drawDirection();
    // A whole number of pixels from 40 up: a draw of 0.5 gives 55.
    const float jx = 40.f + static_cast<float>(static_cast<int>(lawnRandom() * 30.f));
    m_armSprite = partSprite(m_isFlag ? kFlagArmFrame : kArmFrame);
    // The flag arm starts 20 pixels higher and falls 20 further, so both arms land 15 above the
    // feet (60 - 45 and 40 - 25).
    if (m_isFlag)
        throwPart(m_armSprite.get(), engine::Vec2(-40.f, 60.f), engine::Vec2(jx, 45.f), 10.f, 2, dir);
    else
        throwPart(m_armSprite.get(), engine::Vec2(10.f, 40.f), engine::Vec2(jx, 25.f), 10.f, 2, dir);
    m_armLost = true;
}

void cZombie::dropHead() {
    if (m_type == ZOMBIE_HOPPING) return;
    const int dir = drawDirection();
    const float jx = 40.f + static_cast<float>(static_cast<int>(lawnRandom() * 30.f));
    m_headSprite = engine::Sprite::create(kHeadFile);
    // Anchored in the middle, so the head turns about its own centre as it flies.
    m_headSprite->setAnchor(engine::Vec2(0.5f, 0.5f));
    throwPart(m_headSprite.get(), engine::Vec2(0.f, 80.f), engine::Vec2(jx, 60.f), 20.f, 1, dir);
    m_headLost = true;
}

void cZombie::boom(int strength) {
    // The strength is an index into DAME_BOOM, so a bad one is refused before the table is read.
    if (strength < 0 || strength > 1) {
        engine::Log::error(kTag, "boom: strength %d is outside 0..1; nothing happens", strength);
        return;
    }
    // A zombie already dying or removed is not brought back to die again.
    if (isDeadandRemove()) return;
    m_health -= DAME_BOOM[strength];
    // A survivor shows nothing of the blast: no tint and no lost part until a later getHit runs
    // dropParts on the lowered health.
    if (m_health <= 0) {
        tintBody(engine::Color3::black());
        setState(STATE_KILLED);
    }
}

void cZombie::hitLight() {
    // Starts the count but does not test it; the caller has to look at m_lightCooldown, or every
    // call deals the damage.
    m_lightCooldown = LIGHT_COOLDOWN;
    getHit(LIGHT_DAMAGE, HIT_LIGHT);
}

void cZombie::hitHammer() {
    if (m_hitEffect) {
        m_hitEffect->setVisible(true);
        m_hitEffect->animation().playByIndex(0);
        m_hitEffect->setPosition(m_posX, m_posY + kHitEffectRise);
    }
    if (isFlyingBalloon()) {
        setState(STATE_BALLOON_POPPED);
    } else if (m_shieldLost) {
        // setState does the killing, not this number; the subtraction matters to leavesCoin, which
        // looks at the health.
        m_health -= HAMMER_DAMAGE;
        setState(STATE_KILLED);
    } else {
        // Goes straight to stage 3, whatever stages the shield has left.
        changeShield(3);
    }
}

// The table runs against the stage numbers: below[2] is the limit for stage 1, below[0] the one
// for losing the shield. If the limits were 100, 200 and 300, a drop from 350 to 150 would give
// stage 1 now and stage 2 only on the next call. It relies on the kind's changeShield to set the
// stage flags; otherwise the same stage would come up again.
void cZombie::advanceShieldStage() {
    if (m_type < 0 || m_type > ZOMBIE_HOPPING) return;
    const int* below = HEALTH_DROP_SHIELD[m_type];
    if (!m_shieldStage1 && m_health < below[2])
        changeShield(1);
    else if (!m_shieldStage2 && m_health < below[1])
        changeShield(2);
    else if (!m_shieldLost && m_health < below[0])
        changeShield(3);
}

// --- lanes and bullets -------------------------------------------------------------------------

void cZombie::setEnemyInLane() {
    if (m_health > 0 && isCellOnBoard(m_lane, m_col)) m_enemy_in_lane.set(m_lane, m_col, true);
}

bool cZombie::isCollide(cBullet* bullet) {
    if (!bullet || m_state == STATE_BUNGEE_WAIT || m_state == STATE_BUNGEE_DROP ||
        m_state == STATE_BUNGEE_RISE)
        return false;
    if (bullet->m_type == BULLET_HOMING_CARROT)
        return isHitTest(engine::Vec2(bullet->m_posX, bullet->m_posY));
    // For a zombie at x 500 in the same lane, a bullet at 480 hits, while one at exactly 470 or
    // 500 does not.
    return bullet->m_row == m_lane && isInHitWindow(bullet->m_posX, m_posX);
}

bool cZombie::isHitTest(engine::Vec2 point) const {
    // Before the first tick the body still sits off the screen, so a new zombie cannot be touched
    // this way.
    return m_body && m_body->boundingBox().contains(point);
}

void cZombie::EndGame() {
    // setEndGame ends a level once, however many zombies cross in a frame.
    if (!m_isInGame) return;
    if (BoardServices* board = BoardServices::current()) board->endLevel(1);
}

// --- states --------------------------------------------------------------------------------------

int cZombie::movementFor(int) const {
    return -1;
}

int cZombie::movementIn(const StateMovements& movements, int state) {
    switch (state) {
        case STATE_EAT:
        case STATE_EAT_BRAIN:
            return movements.eat;
        case STATE_KILLED:
            return movements.killed;
        case STATE_RUN_OVER:
            return movements.runOver;
        case STATE_BURNT:
            return movements.burnt;
        default:
            return -1;
    }
}

void cZombie::setState(int state) {
    // Entering a state twice would restart its movement and, for STATE_KILLED, report the kill to
    // the score again.
    if (state == m_state) return;
    const int movement = movementFor(state);
    // Runs before the shared step, so where that step plays a movement itself (STATE_WALK,
    // STATE_DONE), its choice wins.
    if (movement >= 0) playBody(movement);
    enterBaseState(state);
}

void cZombie::enterBaseState(int state) {
    const float gs = static_cast<float>(m_game_speed);
    switch (state) {
        case STATE_KILLED:
            // Of the dying states only this one reports to the score here; run-over and burnt
            // zombies do not.
            ScoreManager::getInstance()->ZombieKilled(m_type);
            setBodySpeed(gs);
            break;
        case STATE_BURNT:
            cSoundManagement::GetInstance()->playSound(SOUND_BOLT_ZOMBIES);
            setBodySpeed(gs);
            break;
        case STATE_DONE:
            setBodySpeed(gs);
            playBody(kMoveDoneLook);
            break;
        case STATE_EAT:
        case STATE_EAT_BRAIN:
            setBodySpeed(isSlowed() ? gs * slowFactor() : gs);
            break;
        case STATE_WALK:
            m_speed = 0.f;
            // Every kind walks again, flag bearers too, from a random frame.
            playFirstMovement(walkMovement(), true);
            setBodySpeed(walkScale() * (isSlowed() ? slowFactor() : 1.f) * gs);
            // Overrides the line above: behind a standing stone the walk is not slowed.
            if (stoneTakesSlow()) setBodySpeed(gs);
            break;
        case STATE_RUN_OVER:
            cSoundManagement::GetInstance()->playSound(SOUND_ZOMBIE_FALLING);
            setBodySpeed(gs);
            break;
        default:
            break;
    }
    if (state == STATE_REMOVED) {
        // Saved as whole pixels on the way out, so the place is still known once the zombie is
        // gone.
        m_lastZombiePositionX = static_cast<int>(m_posX);
        m_lastZombiePositionY = static_cast<int>(m_posY);
    }
    if (state == STATE_DONE && m_body)
        m_body->run(engine::Sequence::create(engine::FadeOut::create(kFadeOutSeconds),
                                             engine::CallFunc::create([this] { EndRow(); })));
    // Set last: until here, movementFor and the steps above still see the state being left.
    m_state = state;
}

void cZombie::EndRow() {
    setState(STATE_REMOVED);
}

// --- level-ups and looks -------------------------------------------------------------------------

void cZombie::levelUp() {
    if (m_body) {
        if (m_type <= ZOMBIE_TOMBSTONE) {
            if (engine::Bone* eyes = m_body->bone("eyes"))
                for (int d : {2, 1, 0}) eyes->removeDisplay(d);
        } else if (m_type == ZOMBIE_BALLOON) {
            if (engine::Bone* eyes = m_body->bone("eyes"))
                for (int d : {3, 2, 1, 0}) eyes->removeDisplay(d);
        } else if (m_type == ZOMBIE_HOPPING) {
            if (engine::Bone* head = m_body->bone("head")) head->removeDisplay(0);
        }
    }
    // Raises the ceiling and then fills up to it, so damage taken so far is healed.
    if (isZombieType(m_type)) m_maxHealth += HEALTH_ZOMBIE_UP1[m_type];
    m_health = m_maxHealth;
    m_zombieLevel = 2;
}

void cZombie::smellUp() {
    m_smell = createLawnArmature(kAnimSmellEffect);
    m_smell->animation().playByIndex(0);
    // Attached to the body and not to the zombie node, so it moves along with the walk.
    if (m_body) m_body->addChild(m_smell.get(), Z_SMELL);
    // Adds to what levelUp has given: at level 3 the maximum is the type's base plus both rises.
    if (isZombieType(m_type)) m_maxHealth += HEALTH_ZOMBIE_UP2[m_type];
    m_health = m_maxHealth;
    m_zombieLevel = 3;
}

void cZombie::setPause(bool paused) {
    if (!m_body) return;
    if (paused)
        m_body->animation().pause();
    else
        m_body->animation().resume();
}

void cZombie::changeSkin(const std::string& bone, int index) {
    if (engine::Bone* b = m_body ? m_body->bone(bone) : nullptr) b->changeDisplay(index);
}

void cZombie::setRemoveHelmet() {
    if (m_shieldBone) m_shieldBone->detachFromParentBone();
}

void cZombie::hideBone(engine::Bone* bone) {
    if (!bone) return;
    bone->setDisplayedOpacity(0);
    if (engine::Node* shown = bone->displayNode()) shown->setVisible(false);
}

void cZombie::hideBones(std::initializer_list<const char*> bones) {
    if (!m_body) return;
    for (const char* name : bones) {
        engine::Bone* bone = m_body->bone(name);
        if (!bone) continue;
        hideBone(bone);
        // Compared as a string, since comparing the two pointers would not compare the text.
        if (std::string(name) == "eyes") {
            bone->setVisible(false);
            bone->detachFromParentBone();
        }
    }
    // The shield goes too, whether or not the list names it.
    hideBone(m_shieldBone);
}

// --- the pool ---------------------------------------------------------------------------------------

void cZombie::ResetLane(int lane) {
    // InitVars would mark the zombie unused and in a normal level, so both flags are carried
    // across it.
    const bool used = m_isUsed, inGame = m_isInGame;
    stopAllActions();
    // Must come before createArmature: only with m_body empty is a new skeleton built, and the old
    // part flags and colours go with the old look.
    releaseLook();
    m_lane = lane;
    InitVars();
    m_isUsed = used;
    m_isInGame = inGame;
    createArmature(m_isFlag);
    // InitVars left the speed at 0; this lets the zombie move at once instead of waiting for the
    // first "startMove".
    m_speed = isZombieType(m_type) ? ZOMBIE_SPEED[m_type] : 0.f;
}
