// The library's boundary as a host meets it: one table per version, runs that
// start and stop in one process without leaving anything behind, entry points
// refused outside a run, and work posted from another thread.

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/image.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"
#include "lawn_api.h"
#include "temp_dir.h"

#if defined(__SANITIZE_ADDRESS__)
// GCC announces AddressSanitizer with this macro and Clang through __has_feature, which is tested
// in a nested #if because a preprocessor without it could not parse the call.
#define LAWN_LEAK_CHECK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LAWN_LEAK_CHECK 1
#endif
#endif
#ifdef LAWN_LEAK_CHECK
#include <sanitizer/lsan_interface.h>
#endif

namespace {

const lawn_api& api() {
    const lawn_api* table = lawn_get_api(LAWN_API_VERSION);
    EXPECT_NE(table, nullptr);
    return *table;
}

// What the host's log sink heard: the state switches, and every error.
struct Heard {
    std::vector<std::string> states;
    std::vector<std::string> errors;
};

// An error tagged GameState lands in both lists: with its tag in errors, as the bare message in
// states. user has to be the Heard that was given to setLogSink.
void hear(int level, const char* tag, const char* message, void* user) {
    auto* heard = static_cast<Heard*>(user);
    if (level == LAWN_LOG_ERROR) heard->errors.push_back(std::string(tag) + ": " + message);
    if (std::string(tag) == "GameState") heard->states.push_back(message);
}

// Counts the calls of one host Java method.
void countCall(void* user, const lawn_java_value*, int, lawn_java_value* result) {
    // The counter belongs to the test, so it must outlive the run the method was registered for.
    ++*static_cast<int*>(user);
    result->kind = LAWN_JV_VOID;
}

// Keeps the callback number a numbered social call hands the host.
void keepNumber(void* user, const lawn_java_value* args, int argc, lawn_java_value* result) {
    if (argc > 0) static_cast<std::vector<int>*>(user)->push_back(args[0].i);
    result->kind = LAWN_JV_VOID;
}

lawn_start_config configFor(const enginetest::TempDir& data) {
    // The values are the same for each start, so two runs on one folder differ at the outset just
    // by what the first one saved there.
    return lawn_start_config{LAWN_BINARY_DIR, data.path().c_str(), 7, 800, 480, 1'700'000'000'000LL};
}

// The pictures the game draws are generated art; their absence is not under test here.
std::vector<std::string> realErrors(const Heard& heard) {
    std::vector<std::string> out;
    for (const std::string& e : heard.errors)
        if (e.find("cannot load image") == std::string::npos) out.push_back(e);
    return out;
}

class Boundary : public ::testing::Test {
  protected:
    void SetUp() override { api().setLogSink(hear, &heard); }
    // The sink holds a bare pointer to heard, so it is taken out here, before the fixture's
    // members are destroyed.
    void TearDown() override { api().setLogSink(nullptr, nullptr); }

    enginetest::TempDir data;
    Heard heard;
};

}  // namespace

TEST(ApiTable, OnlyTheVersionTheLibraryWasBuiltForIsOffered) {
    const lawn_api* table = lawn_get_api(LAWN_API_VERSION);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->version, LAWN_API_VERSION);
    for (int other : {0, -1, LAWN_API_VERSION - 1, LAWN_API_VERSION + 1}) {
        // The neighbours of the version can never equal it; the guard matters for the fixed 0 and
        // -1, should the version ever be one of them.
        if (other == LAWN_API_VERSION) continue;
        EXPECT_EQ(lawn_get_api(other), nullptr) << "version " << other;
    }
}

TEST_F(Boundary, TwoRunsInOneProcessShareNothingButTheSave) {
    int friendRequests = 0;
    std::vector<int> friendNumbers;
    auto registerHostSide = [&] {
        api().registerJavaMethod("com/vantrelix/tools/FacebookManager", "GetRequests", "()V", countCall,
                                 &friendRequests);
        api().registerJavaMethod("com/vantrelix/tools/FacebookManager", "GetFriends", "(I)V", keepNumber,
                                 &friendNumbers);
    };
    const std::size_t refsBefore = engine::Ref::liveObjects();
    lawn_start_config config = configFor(data);

    registerHostSide();
    ASSERT_EQ(api().start(&config), 0);
    EXPECT_EQ(friendRequests, 1) << "the host's Java side is there before the launch";
    for (int i = 0; i < 130; ++i) api().frame();
    // A touch between the main menu's buttons: it reaches the game and presses nothing.
    api().touch(LAWN_TOUCH_BEGAN, 0, 600, 300);
    api().touch(LAWN_TOUCH_ENDED, 0, 600, 300);
    api().key(6, 1);
    api().key(6, 0);
    api().enterBackground();
    api().enterForeground();
    api().frame();
    EXPECT_EQ(api().frameCount(), 131u);
    // Things of this run only, under names nobody else uses.
    engine::TextureCache::instance().add("first-run.png",
                                         std::make_shared<engine::Image>(1, 1, std::vector<uint8_t>(4, 255)));
    engine::SpriteFrameCache::instance().addFrame(
        "first-run-frame", engine::SpriteFrame::wholeImage("first-run.png", engine::Size(1, 1)));
    engine::KeyValueStore::instance().setString("first-run", "was here");
    api().stop();
    const std::vector<std::string> firstStates = heard.states;

    EXPECT_EQ(engine::Runtime::current(), nullptr);
    EXPECT_EQ(engine::Ref::liveObjects(), refsBefore) << "no object of the first run is alive";
    EXPECT_EQ(api().frameCount(), 0u);
    EXPECT_STREQ(api().viewTitle(), "");
    {
        // The store is closed (the file is free to open) and holds the run's progress.
        engine::KeyValueStore reader;
        reader.open(data.file(engine::KeyValueStore::kDefaultFileName));
        EXPECT_TRUE(reader.isPersistent());
        EXPECT_EQ(reader.getString("first-run"), "was here");
        EXPECT_GT(reader.getDouble("firstStartGameTime", 0), 0);
    }
    heard.states.clear();
    registerHostSide();
    ASSERT_EQ(api().start(&config), 0);
    EXPECT_EQ(friendRequests, 2);
    EXPECT_EQ(friendNumbers, (std::vector<int>{0, 0})) << "the social calls are numbered afresh";
    EXPECT_EQ(api().frameCount(), 0u);
    EXPECT_FALSE(engine::TextureCache::instance().has("first-run.png"));
    EXPECT_FALSE(engine::SpriteFrameCache::instance().hasFrame("first-run-frame"));
    EXPECT_FALSE(engine::KeyValueStore::instance().isOpen()) << "this run opens the save itself";
    EXPECT_EQ(engine::KeyValueStore::instance().getString("first-run"), "was here");
    for (int i = 0; i < 130; ++i) api().frame();
    EXPECT_EQ(heard.states, firstStates) << "the second run plays as the first did";
    api().stop();

    EXPECT_EQ(engine::Ref::liveObjects(), refsBefore);
    EXPECT_EQ(realErrors(heard), std::vector<std::string>{});
#ifdef LAWN_LEAK_CHECK
    EXPECT_EQ(__lsan_do_recoverable_leak_check(), 0) << "the leak report is above";
#endif
}

TEST_F(Boundary, TheHostsJavaMethodsAreThereForTheLaunchAndEndWithTheRun) {
    int friendRequests = 0;
    api().registerJavaMethod("com/vantrelix/tools/FacebookManager", "GetRequests", "()V", countCall,
                             &friendRequests);
    lawn_start_config config = configFor(data);
    ASSERT_EQ(api().start(&config), 0);
    EXPECT_EQ(friendRequests, 1);
    api().stop();
    // Nothing is registered in between, so the count stays at 1; a method kept from the first run
    // would raise it to 2.
    ASSERT_EQ(api().start(&config), 0);
    EXPECT_EQ(friendRequests, 1) << "not registered again: the game finds no such method";
    api().stop();
}

TEST_F(Boundary, OutsideARunEveryEntryPointIsRefusedWithALine) {
    api().frame();
    api().touch(LAWN_TOUCH_BEGAN, 0, 1, 1);
    api().key(6, 1);
    api().enterBackground();
    api().enterForeground();
    api().stop();
    // A refused post must also drop the work: the callback fails the test if it is ever run.
    EXPECT_NE(api().post([](void*) { ADD_FAILURE() << "ran outside a run"; }, nullptr), 0);
    EXPECT_NE(api().renderOffscreen(), 0);
    EXPECT_NE(api().writeFramePng(data.file("x.png").c_str()), 0);
    EXPECT_NE(api().enableAudio(), 0);
    // One line for each call above: six that return nothing (frame, touch, key, the two background
    // switches and stop) and four that return a non-zero code. frameCount and viewTitle are asked
    // after this count and answer with 0 and an empty title.
    EXPECT_EQ(heard.errors.size(), 10u);
    for (const std::string& line : heard.errors)
        EXPECT_NE(line.find("outside a run"), std::string::npos) << line;
    EXPECT_EQ(api().frameCount(), 0u);
    EXPECT_STREQ(api().viewTitle(), "");
    EXPECT_EQ(engine::Runtime::current(), nullptr);
}

TEST_F(Boundary, StartingDuringARunIsRefusedAndTheRunGoesOn) {
    lawn_start_config config = configFor(data);
    ASSERT_EQ(api().start(&config), 0);
    EXPECT_NE(api().start(&config), 0);
    // The whole list is compared, so the accepted start must have logged no error either.
    EXPECT_EQ(heard.errors, (std::vector<std::string>{"glue: start called during a run"}));
    api().frame();
    // The refused start must not disturb the running count: the first frame still makes it 1.
    EXPECT_EQ(api().frameCount(), 1u);
    EXPECT_STREQ(api().viewTitle(), "My Game");
    api().stop();
}

TEST_F(Boundary, WorkPostedFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    lawn_start_config config = configFor(data);
    ASSERT_EQ(api().start(&config), 0);
    // Plain fields are enough, since the posting thread only passes the address on and the
    // callback fills them in on the thread that calls frame().
    struct Seen {
        std::thread::id thread;
        uint64_t frame = 0;
        int runs = 0;
    } seen;
    std::atomic<int> queued{0};
    std::thread other([&] {
        queued = api().post(
            [](void* user) {
                // A lambda handed over as a plain function pointer cannot capture, so its state
                // comes in through user.
                auto* s = static_cast<Seen*>(user);
                s->thread = std::this_thread::get_id();
                s->frame = api().frameCount();
                ++s->runs;
            },
            &seen);
    });
    // Once joined, post() has surely returned, so a count of 0 runs below shows that it only
    // queued the work.
    other.join();
    EXPECT_EQ(queued, 0);
    EXPECT_EQ(seen.runs, 0) << "not inside post()";
    api().frame();
    EXPECT_EQ(seen.runs, 1);
    EXPECT_EQ(seen.thread, std::this_thread::get_id());
    // The callback already reads 1 during the first frame, so the frame is counted before posted
    // work runs.
    EXPECT_EQ(seen.frame, 1u);
    // A second frame shows that the work was taken off the queue and does not run again.
    api().frame();
    EXPECT_EQ(seen.runs, 1);
    api().stop();
}
