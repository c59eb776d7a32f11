// The engine's one owner: what a run leaves for the next (nothing but the
// files it wrote), the order it stops in, and the frame clock.

#include "engine/runtime.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/anim/armature_data_manager.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/audio_recording.h"
#include "engine/bitmap_font_cache.h"
#include "engine/clock.h"
#include "engine/design_resolution.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/http_client.h"
#include "engine/image.h"
#include "engine/java_bridge.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/random.h"
#include "engine/ref.h"
#include "engine/scene.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "temp_dir.h"

namespace {

// Everything but the writable directory keeps its default. Two runs given the same dir therefore
// meet the same save file, which is what lets a test look at what one run left for the next.
engine::RuntimeConfig savingInto(const enginetest::TempDir& dir) {
    engine::RuntimeConfig config;
    config.writableDirectory = dir.path();
    return config;
}

// Writes into a shared log when the scene leaves it and when it is destroyed.
class ProbeNode : public engine::Node {
  public:
    // The log is borrowed, so it must outlive the node. The tests declare it before the block that
    // holds the Runtime, because the node may die as late as the end of the run.
    ProbeNode(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
    ~ProbeNode() override { log_->push_back(name_ + " destroyed"); }
    // The line is logged before the base class handles the exit, so leaving the scene and being
    // destroyed show up as two separate steps in the log.
    void onExit() override {
        log_->push_back(name_ + " exits");
        engine::Node::onExit();
    }

  private:
    std::vector<std::string>* log_;
    std::string name_;
};

// An application whose clean-up uses the engine, as the game's does.
class ProbeApplication : public engine::Application {
  public:
    explicit ProbeApplication(std::vector<std::string>* log) : log_(log) {}
    // The log line comes first. When the node's two lines stand before it, the scene was already
    // gone by the time this clean-up began.
    ~ProbeApplication() override {
        log_->push_back("application destroyed");
        // The services are still up: the clean-up may save and play a last sound.
        engine::KeyValueStore::instance().setString("goodbye", "said");
        engine::Audio::instance().playEffect("sound/bye.ogg");
    }
    // The scene is started before the result is returned, so a launch that reports failure still
    // leaves a running scene for the stop to take down.
    bool launch() override {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(engine::makeAutoreleased<ProbeNode>(log_, "node"));
        engine::Director::instance().runWithScene(scene);
        return launches_;
    }
    // A test changes this before it hands the application to launch(), since the pointer is moved
    // away there.
    bool launches_ = true;

  private:
    std::vector<std::string>* log_;
};

}  // namespace

// Each service is given some state inside the block, the run ends with the block, and the same
// services are then read again under a second run on the same directory.
TEST(Runtime, ASecondRunFindsNothingOfTheFirstButItsSave) {
    enginetest::TempDir dir;
    // Counted before any engine exists and compared as a difference, so objects that were alive
    // earlier in the process don't upset the check.
    const std::size_t before = engine::Ref::liveObjects();
    {
        engine::Runtime first(savingInto(dir));
        engine::Scene* scene = engine::Scene::create();
        engine::Node* node = engine::Node::create();
        scene->addChild(node);
        // A scheduled callback is one more thing that could hold on to the node after the run
        // ends. The live object count below would show it.
        node->scheduleOnce([](float) {}, 10.f, "later");
        engine::Director::instance().runWithScene(scene);
        first.frame();
        engine::TextureCache::instance().add(
            "run1.png", std::make_shared<engine::Image>(1, 1, std::vector<uint8_t>{1, 2, 3, 4}));
        engine::SpriteFrameCache::instance().addFrame(
            "run1_frame", engine::SpriteFrame::wholeImage("run1.png", engine::Size(1, 1)));
        engine::FileUtils::instance().addSearchPath("run1");
        engine::JavaBridge::instance().registerStaticMethod(
            "com/example/Run", "first", "()V",
            [](const std::vector<engine::JavaValue>&) { return engine::JavaValue(); });
        // No frame follows this send, so its answer is still undelivered when the run ends. The
        // second run must start with a pending count of 0.
        engine::HttpClient::instance().send(engine::HttpRequest{});
        engine::Audio::instance().setEffectsVolume(0.25f);
        engine::Audio::instance().playEffect("sound/a.ogg");
        engine::KeyValueStore::instance().setInt("level", 7);
        // The generator and the clock are replaced through static setters rather than through a
        // service instance, so ending the run has to put them back as well.
        engine::Random::seedGlobal(99);
        engine::Clock::setGlobal(std::make_unique<engine::ManualClock>(5));
        engine::Node::create();  // still waiting in the autorelease pool
    }
    EXPECT_EQ(engine::Runtime::current(), nullptr);
    EXPECT_EQ(engine::Ref::liveObjects(), before) << "every node of the first run is gone";
    {
        // The store is closed: its exclusive lock is free for another opener.
        engine::KeyValueStore reader;
        // A store of its own is opened because no engine is running here, so
        // KeyValueStore::instance() can't be used.
        reader.open(dir.file(engine::KeyValueStore::kDefaultFileName));
        EXPECT_TRUE(reader.isPersistent());
        // The test asked for no explicit save after setInt, so the 7 can be in the file only if
        // the end of the run wrote it.
        EXPECT_EQ(reader.getInt("level"), 7);
    }

    engine::Runtime second(savingInto(dir));
    EXPECT_EQ(engine::Director::instance().frameCount(), 0u);
    EXPECT_EQ(engine::Director::instance().runningScene(), nullptr);
    EXPECT_EQ(engine::TextureCache::instance().size(), 0u);
    EXPECT_EQ(engine::SpriteFrameCache::instance().frameCount(), 0u);
    EXPECT_TRUE(engine::FileUtils::instance().searchPaths().empty());
    // Filled in by a successful lookup. Here just the result counts: the method registered in the
    // first run must not be found.
    engine::JavaMethod method;
    EXPECT_FALSE(engine::JavaBridge::instance().findStaticMethod("com/example/Run", "first", "()V", method));
    EXPECT_EQ(engine::HttpClient::instance().pendingCount(), 0u);
    EXPECT_FLOAT_EQ(engine::Audio::instance().effectsVolume(), 1.f);
    EXPECT_TRUE(engine::Audio::instance().recorder()->calls().empty());
    EXPECT_EQ(engine::AutoreleasePool::pending(), 0u);
    // This has to be asked before the getInt below. Reading the 7 from a store that was closed a
    // moment ago shows that first use opens it.
    EXPECT_FALSE(engine::KeyValueStore::instance().isOpen()) << "each run opens the save itself";
    EXPECT_EQ(engine::KeyValueStore::instance().getInt("level"), 7) << "the save is what carries over";
    // A generator built without a seed gives the expected first number. A seed of 99 left over
    // from the first run, or an earlier draw from the global one, would give another sequence.
    engine::SeededRandom unseeded;
    EXPECT_EQ(engine::Random::global().nextU32(), unseeded.nextU32());
    // The first run's manual clock stood at 5 and moves only when told, so a larger reading means
    // it was replaced.
    EXPECT_GT(engine::Clock::global().nowMillis(), 5) << "the system clock again";
}

TEST(Runtime, StoppingExitsTheSceneThenDestroysTheApplicationWhileEverythingIsUp) {
    enginetest::TempDir dir;
    std::vector<std::string> log;
    {
        engine::Runtime run(savingInto(dir));
        ASSERT_TRUE(run.launch(std::make_unique<ProbeApplication>(&log)));
        run.frame();
        // Neither an exit nor a destruction may happen during an ordinary frame. The three lines
        // checked below therefore all come from the stop.
        EXPECT_TRUE(log.empty());
    }
    // The whole list is compared, so a wrong order, a line too many or a line logged twice fails
    // as well.
    EXPECT_EQ(log, (std::vector<std::string>{"node exits", "node destroyed", "application destroyed"}));
    engine::KeyValueStore reader;
    reader.open(dir.file(engine::KeyValueStore::kDefaultFileName));
    // The value is set in the application's destructor, so the store has to be committed after the
    // application is destroyed, not before.
    EXPECT_EQ(reader.getString("goodbye"), "said") << "what the clean-up saved is committed";
}

TEST(Runtime, LaunchTakesOneApplicationAndReportsAFailedLaunch) {
    enginetest::TempDir dir;
    std::vector<std::string> log;
    engine::LogCapture logs;
    {
        engine::Runtime run(savingInto(dir));
        // A null application is refused without using up the launch. The next call gets as far as
        // "launch failed" instead of "launched already".
        EXPECT_FALSE(run.launch(nullptr));
        EXPECT_TRUE(logs.contains("made no application", "runtime"));
        auto failing = std::make_unique<ProbeApplication>(&log);
        failing->launches_ = false;
        EXPECT_FALSE(run.launch(std::move(failing)));
        EXPECT_TRUE(logs.contains("launch failed", "runtime"));
        EXPECT_NE(engine::Application::instance(), nullptr) << "kept, and cleaned up when the run stops";
        // The failed application still holds the one place, so another is refused even though
        // nothing launched successfully.
        EXPECT_FALSE(run.launch(std::make_unique<ProbeApplication>(&log)));
        EXPECT_TRUE(logs.contains("launched already", "runtime"));
    }
    EXPECT_EQ(engine::Application::instance(), nullptr);
}

TEST(Runtime, WorkPostedFromAnotherThreadRunsNextFrameOrIsDroppedWhileRunsComeAndGo) {
    std::atomic<bool> done{false};
    // Both threads touch these counters: the host counts what was taken or refused, and the posted
    // work adds to ran on the thread that runs the frames.
    std::atomic<int> accepted{0}, refused{0}, ran{0};
    // An SDK's thread answering all the time, while runs start and stop.
    std::thread host([&] {
        while (!done.load()) {
            // The return value tells whether a run took the work. accepted is raised after the
            // call returns, so the count can lag one behind the posts, which is why the wait below
            // asks for two.
            if (engine::Runtime::postToMainThread([&] { ran.fetch_add(1); }))
                accepted.fetch_add(1);
            else
                refused.fetch_add(1);
        }
    });
    int ranDuringRuns = 0;
    for (int i = 0; i < 100; ++i) {
        {
            engine::Runtime run;
            const int postedBefore = accepted.load(), ranBefore = ran.load();
            // The first acceptance seen may be one the last run took just before
            // it ended; the second was surely posted to this run.
            while (accepted.load() < postedBefore + 2) std::this_thread::yield();
            run.frame();
            // Adds at most 1 for a run, however many posts its frame handled. The total of 100
            // thus means that each of the 100 runs did some posted work.
            ranDuringRuns += ran.load() > ranBefore;
        }
        // Gives the host thread a chance to post while no engine exists, which is what makes
        // refused grow.
        std::this_thread::yield();
    }
    // Must come before the join, or the host loop would go on and join() would wait without end.
    done = true;
    host.join();
    EXPECT_EQ(ranDuringRuns, 100) << "work posted during a run runs at its next frame";
    EXPECT_LE(ran.load(), accepted.load()) << "work posted to a run that ended is dropped, never run twice";
    EXPECT_GT(refused.load(), 0) << "between runs there is nothing to post to";
    // The last run is over, so the work must be refused. If it ran anyway, the lambda itself would
    // fail the test.
    EXPECT_FALSE(engine::Runtime::postToMainThread([] { ADD_FAILURE() << "ran with no engine"; }));
}

TEST(Runtime, TheFrameClockMovesOneFramePerFrameEvenWhileTheDirectorIsPaused) {
    engine::RuntimeConfig config;
    config.frameClockStartMs = 1'000'000;
    engine::Runtime run(config);
    for (int i = 0; i < 60; ++i) run.frame();
    // 60 frames make exactly one second: 1,000,000 + 1,000. A clock adding a rounded 16 ms a frame
    // would be at 1,000,960, and one adding 17 ms at 1,001,020.
    EXPECT_EQ(engine::Clock::global().nowMillis(), 1'001'000);
    run.director().stopAnimation();  // in the background
    for (int i = 0; i < 30; ++i) run.frame();
    // 90 frames have been run, but the 30 after stopAnimation() don't count for the director. The
    // clock still gains their 500 ms.
    EXPECT_EQ(run.director().frameCount(), 60u);
    EXPECT_EQ(engine::Clock::global().nowMillis(), 1'001'500);
}

TEST(Runtime, ATouchIsTakenIntoDesignSpaceAndDeliveredNextFrame) {
    engine::RuntimeConfig config;
    // The frame is exactly twice the 800x480 design size in both directions, so ShowAll scales by
    // 2 and leaves no borders to allow for.
    config.frameSize = engine::Size(1600, 960);
    engine::Runtime run(config);
    run.director().setView(engine::DesignResolution::createForPlatform("t"));
    run.director().view()->setDesignSize(engine::Size(800, 480), engine::ResolutionPolicy::ShowAll);
    engine::Scene* scene = engine::Scene::create();
    run.director().runWithScene(scene);
    // One frame first, so the scene is running before the listener and the touch arrive.
    run.frame();
    std::vector<engine::Vec2> seen;
    engine::TouchListener* listener = engine::TouchListener::create();
    listener->onBegan = [&](engine::Touch& t) {
        seen.push_back(t.location);
        return true;
    };
    run.director().eventDispatcher().addTouchListener(listener, 1);
    run.touch(engine::TouchPhase::Began, 0, engine::Vec2(200, 160));
    EXPECT_TRUE(seen.empty()) << "queued for the next frame";
    run.frame();
    ASSERT_EQ(seen.size(), 1u);
    // Worked through: x is 200 / 2 = 100. The y of 160 is 80 design units from the top, and
    // counted from the bottom that is 480 - 80 = 400.
    EXPECT_FLOAT_EQ(seen[0].x, 100.f);
    EXPECT_FLOAT_EQ(seen[0].y, 400.f) << "frame y down, design y up";
}

using RuntimeDeathTest = ::testing::Test;

// EXPECT_DEATH runs its statement in a child process, so the abort doesn't end the test program.
// Node::create() stops at the autorelease pool, the first service it needs.
TEST(RuntimeDeathTest, AServiceUsedWithNoEngineRunningIsAProgrammingError) {
    EXPECT_DEATH(engine::FileUtils::instance(), "FileUtils used with no engine running");
    EXPECT_DEATH(engine::Node::create(), "AutoreleasePool used with no engine running");
}

TEST(RuntimeDeathTest, OnlyOneEngineRunsAtATime) {
    // Kept alive through the check. The second Runtime is built in the child process, so this one
    // carries on undisturbed.
    engine::Runtime run;
    EXPECT_DEATH(engine::Runtime(), "a second engine::Runtime");
}
