// One frame's step of every armature in the scene, while callbacks make
// armatures leave, come back or join during it: an armature steps in the
// place it joined in, not at all once it has left, again in its old place
// if it comes back before its turn, and stays alive until the step is over
// whatever it lost meanwhile (this suite runs under AddressSanitizer).

#include <algorithm>
#include <cctype>
#include <ostream>

#include "anim_test_env.h"

using engine::Armature;
using engine::MovementEventType;

namespace {

// What the second of four armatures does in its step to one of them.
enum class Target { Earlier, Itself, Later };
enum class Deed {
    Remove,            // the scene held its only reference
    RemoveAndAddBack,  // leaves and joins again at once
};

struct StepCase {
    const char* name;
    Target target;
    Deed deed;
    std::vector<std::string> thatFrame;  // the movements' starts, in step order
    std::vector<std::string> nextFrame;
};

void PrintTo(const StepCase& c, std::ostream* os) {
    *os << c.name;
}

class FourWalkers : public AnimTest {
  protected:
    // Four walkers joined in this order, each logging its name when a
    // movement starts (which it does in its first step after a play).
    void SetUp() override {
        AnimTest::SetUp();
        for (const char* name : {"first", "second", "third", "fourth"}) {
            Armature* a = walker();
            a->setName(name);
            a->animation().setMovementListener(
                [this](Armature* self, MovementEventType type, const std::string&) {
                    if (type == MovementEventType::Start) starts.push_back(self->name());
                });
            walkers.push_back(a);
        }
        tick();  // the autorelease pool lets go: the scene holds the only references
    }

    void playAll(const char* movement) {
        for (Armature* a : walkers) a->animation().play(movement);
    }

    std::vector<Armature*> walkers;
    std::vector<std::string> starts;
};

class ArmatureStepTest : public FourWalkers, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ArmatureStepTest, StepsWhatIsListedInItsPlaceAndKeepsWhatLeftAliveUntilTheStepEnds) {
    const StepCase& c = GetParam();
    Armature* actor = walkers[1];
    Armature* target = walkers[c.target == Target::Earlier ? 0 : c.target == Target::Itself ? 1 : 2];
    Armature* last = walkers[3];
    const std::string targetName = target->name();
    std::size_t liveAfterDeed = 0;
    bool lastSawTheTarget = false;
    actor->animation().setMovementListener([&](Armature* self, MovementEventType type, const std::string&) {
        if (type != MovementEventType::Start) return;
        starts.push_back(self->name());
        if (liveAfterDeed) return;        // once
        target->retain();                 // the test's own hold while it moves the target
        target->removeFromParent(false);  // a move keeps its actions
        if (c.deed == Deed::RemoveAndAddBack) scene->addChild(target);
        target->release();
        liveAfterDeed = engine::Ref::liveObjects();
    });
    last->animation().setMovementListener([&](Armature* self, MovementEventType type, const std::string&) {
        if (type != MovementEventType::Start) return;
        starts.push_back(self->name());
        if (!liveAfterDeed || lastSawTheTarget) return;
        // Later in the same step: whatever the target lost, it is still there.
        lastSawTheTarget = true;
        EXPECT_EQ(engine::Ref::liveObjects(), liveAfterDeed);
        EXPECT_EQ(target->name(), targetName);
    });

    playAll("walk");
    tick();
    EXPECT_EQ(starts, c.thatFrame);
    EXPECT_TRUE(lastSawTheTarget);
    if (c.deed == Deed::Remove) {
        EXPECT_LT(engine::Ref::liveObjects(), liveAfterDeed)
            << "the step ended; the removed armature should be gone";
        walkers.erase(std::find(walkers.begin(), walkers.end(), target));
    } else {
        EXPECT_EQ(engine::Ref::liveObjects(), liveAfterDeed);
    }

    starts.clear();
    playAll("idle");
    tick();
    EXPECT_EQ(starts, c.nextFrame);
}

INSTANTIATE_TEST_SUITE_P(
    Deeds, ArmatureStepTest,
    ::testing::Values(StepCase{"removing one already stepped",
                               Target::Earlier,
                               Deed::Remove,
                               {"first", "second", "third", "fourth"},
                               {"second", "third", "fourth"}},
                      StepCase{"removing itself",
                               Target::Itself,
                               Deed::Remove,
                               {"first", "second", "third", "fourth"},
                               {"first", "third", "fourth"}},
                      StepCase{"removing one still to step",
                               Target::Later,
                               Deed::Remove,
                               {"first", "second", "fourth"},
                               {"first", "second", "fourth"}},
                      // Back before its turn came or after: either way it steps once, and
                      // from the next frame on it steps last, as one that joined then.
                      StepCase{"one already stepped leaving and coming back",
                               Target::Earlier,
                               Deed::RemoveAndAddBack,
                               {"first", "second", "third", "fourth"},
                               {"second", "third", "fourth", "first"}},
                      StepCase{"itself leaving and coming back",
                               Target::Itself,
                               Deed::RemoveAndAddBack,
                               {"first", "second", "third", "fourth"},
                               {"first", "third", "fourth", "second"}},
                      StepCase{"one still to step leaving and coming back",
                               Target::Later,
                               Deed::RemoveAndAddBack,
                               {"first", "second", "third", "fourth"},
                               {"first", "second", "fourth", "third"}}),
    [](const ::testing::TestParamInfo<StepCase>& info) {
        std::string name;
        for (const char* p = info.param.name; *p; ++p)
            name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
        return name;
    });

// A callback that ticks the director starts a second step inside the first.
// What the inner step's callbacks remove, the outer one skips as well, and
// keeps alive until it ends.
TEST_F(FourWalkers, AStepStartedFromACallbackLeavesTheOuterStepSkippingWhatItRemoved) {
    Armature* first = walkers[0];
    Armature* second = walkers[1];
    Armature* third = walkers[2];
    bool ticked = false;
    first->animation().setMovementListener([&](Armature* self, MovementEventType type, const std::string&) {
        if (type != MovementEventType::Start) return;
        starts.push_back(self->name());
        if (ticked) return;
        ticked = true;
        self->pause();  // the inner step leaves this one alone: it is still stepping
        tick();
        self->resume();
    });
    second->animation().setMovementListener([&](Armature* self, MovementEventType type, const std::string&) {
        if (type != MovementEventType::Start) return;
        starts.push_back(self->name());
        third->removeFromParent();  // its only reference: both steps list it
        self->removeFromParent();
    });
    playAll("walk");
    tick();
    // The inner step: second (which removes third and itself), fourth. The
    // outer one goes on with fourth, which has started by then.
    EXPECT_EQ(starts, (std::vector<std::string>{"first", "second", "fourth"}));
    EXPECT_EQ(scene->childCount(), 2u);
    walkers = {walkers[0], walkers[3]};

    starts.clear();
    playAll("idle");
    tick();
    EXPECT_EQ(starts, (std::vector<std::string>{"first", "fourth"}));
}

}  // namespace
