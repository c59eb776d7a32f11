#pragma once
// A player for the tests: it plays a running zombie puzzle by touches alone,
// the way a person would, through the engine's touch dispatcher. Each frame
// it looks at the screen (the plants standing in each lane, the big brains
// left, its own zombies walking, the brain pickups lying, the brains in hand
// and the zombie buttons it may press) and makes a few touches:
//   - it taps the level help away, and every landed brain pickup and lying
//     coin it sees (one under a button is left to collect itself);
//   - it plans, as a person thinking ahead would: from the plants it sees and
//     the zombies offered, the lane model of the level-data suite
//     (tests/game/leveldata/puzzle_solver.h) gives an order of sends, one
//     zombie at a time, that wins; it makes them one after the other, each
//     once the one before has finished and the brains for it have arrived,
//     with a tap on the zombie's button and one on the lane's cell at the line;
//   - when there is no plan, or the board goes another way than the plan
//     said, it plays by rule of thumb: one zombie at a time down each lane
//     whose big brain stands, the lanes with brain flowers first, a lane
//     without flowers only when the brains left would still buy a normal
//     zombie; the cheapest kind offered for a lane without shooters, one kind
//     stronger for each shooter, the hopping zombie for a lane whose walls
//     stand in front of its shooters, a cheap zombie first into a lane whose
//     first plant is a bomb, and the next stronger kind after one dies short
//     of the big brain;
//   - when the brains cannot buy the cheapest zombie and the arrow to the
//     brain item shows, it uses a brain item (the button, then the bubble);
//   - it presses the speed button once, so the board runs at double speed.
// It keeps a count of what it did for the results table. It never calls the
// screen's handlers; it reads the screen's actor lists as a person reads the
// board.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "core/MinigameGlobals.h"
#include "engine/anim/armature.h"
#include "engine/ref.h"
#include "engine/ui/button.h"
#include "engine/ui/widget_search.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/cBrain.h"
#include "game/actors/cButtonConfirm.h"
#include "game/actors/cCoin.h"
#include "game/actors/cPlant.h"
#include "game/actors/cZombie.h"
#include "game/states/StateMinigameZombie.h"
#include "game/states/StateResult.h"
#include "game/states/cItemTutorial.h"
#include "puzzle_solver.h"
#include "touches.h"

// What a player did in one puzzle level.
struct PuzzlePlayResult {
    int level = 0;  // 0-based, as the level files are numbered
    bool won = false;
    int brainsSpent = 0;
    int zombiesDropped = 0;
    int frames = 0;  // from the screen's first touchable frame to the result
    int brainItemsUsed = 0;
    bool planned = false;  // the lane model's plan was followed to the end
};

class PuzzlePlayer {
  public:
    // `frame` runs one frame of the game.
    explicit PuzzlePlayer(std::function<void()> frame) : frame_(std::move(frame)) {}

    // Plays the running puzzle until its result overlay shows, or `mostFrames` ran.
    PuzzlePlayResult play(StateMinigameZombie* puzzle, int mostFrames) {
        PuzzlePlayResult result;
        result.level = s_level_minigame_zombie;
        puzzle_ = puzzle;
        lanes_.assign(kLanes, Lane());
        readBoard();
        makePlan();
        bool speedPressed = false;
        for (int f = 0; f < mostFrames; ++f) {
            StateResult* overlay = puzzle->result();
            if (overlay && overlay->parent()) {
                result.won = overlay->isWin();
                break;
            }
            if (!closeHelp()) {
                if (!speedPressed && tapWidget("btnSpeedUp")) speedPressed = true;
                collectPickups();
                watchZombies();
                if (!useBrainItem(result) && !followPlan(result)) sendZombies(result);
            }
            frame_();
            ++result.frames;
            frameCount_ = result.frames;
        }
        result.planned = planFollowed_;
        lanes_.clear();  // lets go of the zombies it watched
        puzzle_ = nullptr;
        return result;
    }

  private:
    static constexpr int kLanes = 5;
    static constexpr int kKinds = 5;  // the group is not sent
    static constexpr int kTypeFlower = 0, kTypeGun = 1, kTypeWall = 2, kTypeFrozen = 3, kTypeBomb = 4;
    // Prices in brains, as the buttons show them.
    int price(int kind) const {
        engine::Widget* label = buttonChild(kind, "lbl_money");
        auto* text = dynamic_cast<engine::TextBitmap*>(label);
        return text ? std::atoi(text->string().c_str()) : 1 << 20;
    }

    struct Lane {
        int flowers = 0, shooters = 0, walls = 0;
        bool bombFirst = false;   // the first plant a zombie meets is a bomb
        bool wallsInFront = false;  // a wall stands right of a shooter
        int kind = -1;            // the kind to send next
        engine::RefPtr<cZombie> walker;  // the zombie sent last, while it walks
        int lastSentFrame = -1000;
    };

    // The lane model's order of sends for the board on the screen.
    void makePlan() {
        leveldata::PuzzleBoard board;
        board.line = s_level_info.m_line;
        for (int k = 0; k < 6; ++k) board.offered[k] = s_level_info.m_zombieEnabled[k];
        const ActorList<cPlant>& plants = puzzle_->plants();
        for (std::size_t i = 0; i < plants.size(); ++i)
            board.plants.push_back({plants.at(i)->m_type, plants.at(i)->m_row, plants.at(i)->m_col});
        const leveldata::PuzzleSolution solution = leveldata::solvePuzzle(board);
        plan_ = solution.solved ? solution.sends : std::vector<std::pair<int, int>>();
        nextStep_ = 0;
        planFollowed_ = false;
        onPlan_ = solution.solved;
        if (std::getenv("LAWN_PLAYER_TRACE"))
            std::fprintf(stderr, "puzzle %d plan: %s\n", s_level_minigame_zombie + 1, solution.describe().c_str());
    }

    // The plan's next send once nothing of ours walks and its brains are in
    // hand; true while the plan is being followed.
    bool followPlan(PuzzlePlayResult& result) {
        if (!onPlan_) return false;
        for (const Lane& l : lanes_)
            if (l.walker) return true;
        if (nextStep_ >= plan_.size()) {
            // Every send made: the plan held when every big brain is gone.
            bool standing = false;
            for (int lane = 0; lane < kLanes; ++lane) standing |= puzzle_->IsBigBrainExist(lane);
            planFollowed_ = !standing;
            onPlan_ = false;
            return !standing;
        }
        const auto [lane, kind] = plan_[nextStep_];
        if (!puzzle_->IsBigBrainExist(lane)) {
            ++nextStep_;  // the lane fell sooner than the plan thought
            return true;
        }
        if (price(kind) > s_num_brains) {
            if (puzzle_->GetNumBrainVisible() > 0 || brainsCounting()) return true;  // they are on their way
            onPlan_ = false;
            return false;
        }
        send(lane, kind, result);
        ++nextStep_;
        return true;
    }

    // The counter still counts brains that have arrived.
    bool brainsCounting() const {
        engine::Widget* counter = widget("lbl_num_brains");
        return counter && counter->runningActionCount() > 0;
    }

    void readBoard() {
        const ActorList<cPlant>& plants = puzzle_->plants();
        for (int lane = 0; lane < kLanes; ++lane) {
            Lane& l = lanes_[lane];
            int firstCol = -1, firstType = -1, rightmostShooter = -1, rightmostWall = -1;
            for (std::size_t i = 0; i < plants.size(); ++i) {
                const cPlant* p = plants.at(i);
                if (p->m_row != lane) continue;
                if (p->m_type == kTypeFlower) ++l.flowers;
                if (p->m_type == kTypeGun || p->m_type == kTypeFrozen) {
                    ++l.shooters;
                    rightmostShooter = std::max(rightmostShooter, p->m_col);
                }
                if (p->m_type == kTypeWall) {
                    ++l.walls;
                    rightmostWall = std::max(rightmostWall, p->m_col);
                }
                if (p->m_col > firstCol) {
                    firstCol = p->m_col;
                    firstType = p->m_type;
                }
            }
            l.bombFirst = firstType == kTypeBomb;
            l.wallsInFront = l.walls > 0 && l.shooters > 0 && rightmostWall > rightmostShooter - 3;
            int kind = std::min(l.shooters, kKinds - 2);
            if (l.wallsInFront) kind = 4;
            if (l.bombFirst) kind = 0;
            l.kind = offeredFrom(kind);
        }
    }

    // The first kind offered at or above `kind`, else the strongest offered.
    int offeredFrom(int kind) const {
        for (int k = std::max(kind, 0); k < kKinds; ++k)
            if (s_level_info.m_zombieEnabled[k]) return k;
        for (int k = kKinds - 1; k >= 0; --k)
            if (s_level_info.m_zombieEnabled[k]) return k;
        return -1;
    }

    engine::Widget* widget(const std::string& name) const {
        return engine::findWidgetByName(puzzle_->getRootWidget(), name);
    }
    engine::Widget* buttonChild(int kind, const char* name) const {
        engine::Widget* button = widget("btn_spawn" + std::to_string(kind));
        return button ? engine::findWidgetByName(button, name) : nullptr;
    }
    bool tapWidget(const std::string& name) {
        engine::Widget* w = widget(name);
        if (!w || !w->isVisibleInTree()) return false;
        tap(centreOf(w));
        return true;
    }

    // The level help and the group notice take touches until they go.
    bool closeHelp() {
        cItemTutorial* hint = puzzle_->tutorial();
        if (!hint || !hint->parent() || hint->getTutorialType() == cItemTutorial::TYPE_BRAIN_ITEM) return false;
        if (hint->CanStart() && hint->getTutorialType() == cItemTutorial::TYPE_LEVEL_HELP)
            tap(engine::Vec2(400, 240));
        return true;
    }

    // Not under a button or panel of the screen, where a tap would do something else.
    bool isFree(engine::Vec2 p) const {
        static const char* const kCovers[] = {"btn_spawn0", "btn_spawn1",    "btn_spawn2", "btn_spawn3",
                                              "btn_spawn4", "btn_spawn5",    "btn_brain",  "btn_pause",
                                              "btn_coin_shop", "btnSpeedUp", "panel_progress"};
        for (const char* name : kCovers) {
            engine::Widget* w = widget(name);
            if (w && w->isVisibleInTree() && w->hitTest(p)) return false;
        }
        return p.x > 0 && p.x < 800 && p.y > 0 && p.y < 480;
    }

    void collectPickups() {
        const ActorList<cBrain>& pool = puzzle_->brainPool();
        for (std::size_t i = 0; i < pool.size(); ++i) {
            cBrain* b = pool.at(i);
            if (b->isVisible() && b->isLanded() && !b->isCollecting() && isFree(b->position()))
                tap(b->position());
        }
        const ActorList<cCoin>& coins = puzzle_->coins();
        for (std::size_t i = 0; i < coins.size(); ++i) {
            cCoin* c = coins.at(i);
            const engine::Vec2 at = c->getArmature() ? c->getArmature()->toWorldSpace(engine::Vec2()) : c->position();
            if (c->getState() == cCoin::STATE_LYING && isFree(at)) tap(at);
        }
    }

    // A zombie of ours that died short of the big brain: the lane wants a stronger one.
    void watchZombies() {
        for (int lane = 0; lane < kLanes; ++lane) {
            Lane& l = lanes_[lane];
            if (!l.walker) continue;
            cZombie* z = l.walker.get();
            const bool gone = z->isDeadandRemove() || z->m_state == cZombie::STATE_DONE || !z->parent();
            if (!gone) continue;
            const bool killed = z->m_state != cZombie::STATE_DONE && puzzle_->IsBigBrainExist(lane);
            if (std::getenv("LAWN_PLAYER_TRACE"))
                std::fprintf(stderr, "puzzle %d frame %d: lane %d's zombie %s at x %.0f\n",
                             s_level_minigame_zombie + 1, frameCount_, lane, killed ? "killed" : "done", z->m_posX);
            if (killed && !l.bombFirst) l.kind = offeredFrom(l.kind + 1);
            // The bomb took the first one; what it guarded is met by the kind the lane shows.
            if (l.bombFirst) {
                l.bombFirst = false;
                l.kind = offeredFrom(std::min(l.shooters, kKinds - 2));
                if (l.wallsInFront) l.kind = offeredFrom(4);
            }
            l.walker.reset();
        }
    }

    int brainsComing() const {
        return s_num_brains + cBrain::BRAIN_VALUE * puzzle_->GetNumBrainVisible();
    }

    bool useBrainItem(PuzzlePlayResult& result) {
        cItemTutorial* hint = puzzle_->tutorial();
        const bool arrow = hint && hint->parent() && hint->getTutorialType() == cItemTutorial::TYPE_BRAIN_ITEM;
        cButtonConfirm* bubble = puzzle_->confirmButton();
        if (bubble && bubble->parent()) {
            if (!bubble->CanStart()) return true;
            engine::Widget* yes = engine::findWidgetByName(bubble->getRootWidget(), "btnConfirm");
            if (yes) tap(centreOf(yes));
            ++result.brainItemsUsed;
            return true;
        }
        if (!arrow) return false;
        tapWidget("btn_brain");
        return true;
    }

    void sendZombies(PuzzlePlayResult& result) {
        std::vector<int> order;
        bool walking = false;
        for (int lane = 0; lane < kLanes; ++lane) {
            walking |= static_cast<bool>(lanes_[lane].walker);
            if (puzzle_->IsBigBrainExist(lane) && !lanes_[lane].walker && lanes_[lane].kind >= 0) order.push_back(lane);
        }
        std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
            if (lanes_[a].flowers != lanes_[b].flowers) return lanes_[a].flowers > lanes_[b].flowers;
            return lanes_[a].shooters < lanes_[b].shooters;
        });
        bool flowersPending = false;
        for (int lane = 0; lane < kLanes; ++lane)
            flowersPending |= puzzle_->IsBigBrainExist(lane) && lanes_[lane].flowers > 0;
        const int cheapest = price(offeredFrom(0));
        for (int lane : order) {
            Lane& l = lanes_[lane];
            const int cost = price(l.kind);
            if (cost > s_num_brains) continue;
            if (l.flowers == 0 && flowersPending && s_num_brains - cost < cheapest) continue;
            send(lane, l.kind, result);
            return;  // one drop a frame
        }
        // Nothing walks and no brains are on their way: the best the brains buy
        // goes where there is most to eat, rather than nothing at all.
        if (walking || puzzle_->GetNumBrainVisible() > 0 || order.empty()) return;
        for (int lane : order) {
            for (int kind = lanes_[lane].kind; kind >= 0; --kind) {
                if (!s_level_info.m_zombieEnabled[kind] || price(kind) > s_num_brains) continue;
                send(lane, kind, result);
                return;
            }
        }
    }

    void send(int lane, int kind, PuzzlePlayResult& result) {
        const std::size_t before = puzzle_->zombies().size();
        const int brains = s_num_brains;
        tapWidget("btn_spawn" + std::to_string(kind));
        const engine::Rect area = puzzle_->dragArea();
        const float x = area.minX() + 65.f * static_cast<float>(s_level_info.m_line) + 32.f;
        const float y = area.minY() + 81.f * static_cast<float>(4 - lane) + 40.f;
        tap(engine::Vec2(x, y));
        if (puzzle_->zombies().size() == before) return;
        lanes_[lane].walker = puzzle_->zombies().at(puzzle_->zombies().size() - 1);
        if (std::getenv("LAWN_PLAYER_TRACE"))
            std::fprintf(stderr, "puzzle %d frame %d: kind %d into lane %d, %d brains left\n",
                         s_level_minigame_zombie + 1, frameCount_, kind, lane, s_num_brains);
        result.brainsSpent += brains - s_num_brains;
        ++result.zombiesDropped;
    }

    std::function<void()> frame_;
    StateMinigameZombie* puzzle_ = nullptr;
    std::vector<Lane> lanes_;
    int frameCount_ = 0;
    std::vector<std::pair<int, int>> plan_;  // (lane, kind) in order
    std::size_t nextStep_ = 0;
    bool onPlan_ = false;
    bool planFollowed_ = false;
};
