/*
 * Checks how a stack of screens is built, shown, reused and freed, using small states that count
 * their own construction and destruction. The fixture hands the manager a table of factories in
 * which the position is the state number, and each test then drives pushes and pops and compares
 * the stack, the scene's children and the counters. Freeing is deferred, so a tick has to run
 * before a destruction count is read.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "core/StackScene.h"
#include "core/cState.h"
#include "core/cStateManager.h"
#include "engine/image.h"
#include "screen_test_env.h"

namespace {

// A screen with an empty layout that counts its lives.
class CountedState : public cState {
  public:
    // The counter is static because it has to be read after the object that raised it is gone.
    ~CountedState() override { ++destroyed; }
    // A null layout keeps these tests independent of any layout file.
    bool init() override { return cState::init(nullptr); }
    void setAlwaysLive(bool on) { m_isAlwaysLive = on; }
    static int destroyed;
};
int CountedState::destroyed = 0;

}  // namespace

class StateManager : public ScreenTest {
  protected:
    void SetUp() override {
        // The flag is set before the base SetUp runs, because that is where it has to be known.
        runScene_ = false;  // the manager runs its own scene
        ScreenTest::SetUp();
        CountedState::destroyed = 0;
        made.assign(3, 0);
        for (int i = 0; i < 3; ++i) {
            // The index is captured by value, so each factory raises its own entry of made; an
            // entry of 2 means that state was built twice, which is how reuse and rebuilding are
            // told apart.
            factories.push_back([this, i]() -> cState* {
                ++made[i];
                return createWithInit<CountedState>();
            });
        }
        factories.push_back([]() -> cState* { return nullptr; });  // state 3 fails to build
        manager = std::make_unique<cStateManager>();
        // The table goes in as a bare pointer and a count. It is filled completely beforehand, and
        // as a fixture member it outlives the manager, which TearDown resets.
        manager->Init(factories.data(), static_cast<int>(factories.size()));
    }
    void TearDown() override {
        // The manager goes first, while the environment that the base class tears down next is
        // still up.
        manager.reset();
        ScreenTest::TearDown();
    }

    std::vector<engine::Node*> shownStates() const {
        // Before the first push there is no scene, and an empty list stands for that, so callers
        // need no null check.
        return manager->GetScene() ? manager->GetScene()->children() : std::vector<engine::Node*>();
    }

    std::vector<cStateManager::StateFactory> factories;
    std::vector<int> made;
    std::unique_ptr<cStateManager> manager;
};

TEST_F(StateManager, TheOneInstanceIsReachableWhileItLives) {
    EXPECT_EQ(cStateManager::GetInstance(), manager.get());
    manager.reset();
    EXPECT_EQ(cStateManager::GetInstance(), nullptr);
    // The constructor registers the object as the instance, so the pointer can be dropped here and
    // DestroyInstance still finds it. The fixture's own manager had to be reset first to leave
    // that place free.
    new cStateManager();
    EXPECT_NE(cStateManager::GetInstance(), nullptr);
    cStateManager::DestroyInstance();
    EXPECT_EQ(cStateManager::GetInstance(), nullptr);
}

TEST_F(StateManager, PushAndPopFollowTheStack) {
    EXPECT_EQ(manager->GetScene(), nullptr) << "the scene is made by the first push";
    manager->PushState(0);
    ASSERT_NE(manager->GetScene(), nullptr);
    tick();
    EXPECT_EQ(engine::Director::instance().runningScene(), manager->GetScene());

    manager->PushState(1);
    manager->PushState(1);  // already on top: nothing
    cState* zero = manager->GetStatePtr(0);
    cState* one = manager->GetStatePtr(1);
    // Children are listed from the bottom of the stack to the top, so the order matters in this
    // comparison.
    EXPECT_EQ(shownStates(), std::vector<engine::Node*>({zero, one}));
    EXPECT_EQ(manager->GetCurrentState(), 1);
    EXPECT_EQ(manager->GetCurrentStatePtr(), one);
    EXPECT_TRUE(manager->IsStateTop(one));
    EXPECT_FALSE(manager->IsStateTop(zero));
    EXPECT_EQ(made, std::vector<int>({1, 1, 0}));

    // Popped without release: off the scene, kept, and reused by the next push.
    manager->PopState(false);
    EXPECT_EQ(shownStates(), std::vector<engine::Node*>({zero}));
    EXPECT_EQ(manager->GetCurrentState(), 0);
    EXPECT_EQ(manager->GetCurrentStatePtr(), zero);
    EXPECT_EQ(manager->GetStatePtr(1), one);
    manager->PushState(1);
    EXPECT_EQ(manager->GetStatePtr(1), one);
    EXPECT_EQ(made[1], 1);

    // Popped with release: the slot empties and the state is freed at the frame's end.
    manager->PopState(true);
    EXPECT_EQ(manager->GetStatePtr(1), nullptr);
    tick();
    EXPECT_EQ(CountedState::destroyed, 1);
    manager->PushState(1);
    EXPECT_EQ(made[1], 2) << "a released state is built again";

    manager->PopState(false);
    manager->PopState(false);
    EXPECT_EQ(manager->GetCurrentState(), -1);
    EXPECT_EQ(manager->GetCurrentStatePtr(), nullptr);
    manager->PopState(true);  // an empty stack: nothing
    EXPECT_TRUE(shownStates().empty());
}

TEST_F(StateManager, SetStateClearsAllButAlwaysLiveStates) {
    manager->PushState(0);
    manager->PushState(1);
    static_cast<CountedState*>(manager->GetStatePtr(1))->setAlwaysLive(true);
    cState* kept = manager->GetStatePtr(1);
    // State 0 is released and state 1 leaves the scene but keeps its slot, so one destruction is
    // expected although two states were on the stack.
    manager->SetState(2);
    tick();
    EXPECT_EQ(manager->GetStackSize(), 1);
    EXPECT_EQ(manager->GetCurrentState(), 2);
    EXPECT_EQ(shownStates(), std::vector<engine::Node*>({manager->GetStatePtr(2)}));
    EXPECT_EQ(manager->GetStatePtr(0), nullptr);
    EXPECT_EQ(manager->GetStatePtr(1), kept) << "always-live states keep their slot";
    EXPECT_EQ(CountedState::destroyed, 1);
}

TEST_F(StateManager, BadPushesAreRefusedAndLeaveTheStackAlone) {
    manager->PushState(0);
    manager->PushState(1);
    struct Case {
        int n;
        const char* why;
    };
    const Case cases[] = {{-1, "negative"},
                          {4, "past the table"},
                          {3, "factory made nothing"},
                          {0, "already lower in the stack"}};
    // The table has four entries, so 4 is the first number past it. Clearing the log in each round
    // ties the single error to that push, and the stack must still be 0, 1 afterwards.
    for (const Case& c : cases) {
        logs.clear();
        manager->PushState(c.n);
        EXPECT_EQ(logs.errors(), 1u) << c.why;
        EXPECT_EQ(manager->GetStackSize(), 2) << c.why;
        EXPECT_EQ(manager->GetCurrentState(), 1) << c.why;
        EXPECT_EQ(shownStates().size(), 2u) << c.why;
    }
    EXPECT_EQ(manager->GetStatePtr(7), nullptr);
}

TEST_F(StateManager, PreActionDropsUnusedTexturesOnTheNextFrame) {
    manager->PushState(0);
    tick();
    // The local pointer is a second owner beside the cache, which is what makes this texture count
    // as used; the other image is owned by the cache alone.
    auto held = std::make_shared<engine::Image>(1, 1, std::vector<uint8_t>(4, 255));
    engine::TextureCache::instance().add("held", held);
    engine::TextureCache::instance().add("unused",
                                         std::make_shared<engine::Image>(1, 1, std::vector<uint8_t>(4, 0)));
    manager->ActivePreAction();
    EXPECT_EQ(engine::TextureCache::instance().size(), 2u) << "not at once";
    tick();
    EXPECT_TRUE(engine::TextureCache::instance().has("held"));
    EXPECT_FALSE(engine::TextureCache::instance().has("unused"));
}
