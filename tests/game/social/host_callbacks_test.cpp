// The host's callbacks cross threads and a C boundary: queued onto the main
// thread, converted as the phone's JNI layer converts.

#include <thread>

#include "app/NativeCallbackTable.h"
#include "engine/director.h"
#include "social/FacebookManager.h"
#include "social_test_env.h"

// Follows host callbacks from the outside into the game. A callback posted from another thread is
// queued and runs on the main thread at the next frame; with no engine running it is dropped. The
// C table at the end takes raw arrays and strings, converts them, and uses the same queue, so its
// effects are checked after tick().
class HostCallbackQueue : public SocialTest {};

TEST_F(HostCallbackQueue, ACallbackFromAnotherThreadRunsOnTheMainThreadAtTheNextFrame) {
    host.install();
    // A default thread id belongs to no thread, so it serves as the mark for "not run yet".
    std::thread::id ranOn;
    bool value = false;
    FacebookManager::getInstance()->Login([&](bool ok) {
        ranOn = std::this_thread::get_id();
        value = ok;
    });
    std::thread sdk([] { postHostCallback(&FacebookManagerNatives::executeBooleanCallback, 0, true); });
    // Joining first makes sure the callback has been posted, so the check below shows real waiting
    // and not a slow thread.
    sdk.join();
    EXPECT_EQ(ranOn, std::thread::id());  // nothing yet: it waits for the frame
    tick();
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_TRUE(value);
}

TEST_F(HostCallbackQueue, ACallbackWithNoEngineRunningIsDroppedWithALine) {
    stopEngine();
    postHostCallback(&HostActivityNatives::shareFbReward);
    EXPECT_TRUE(logs.contains("while the engine is not running"));
    // Brings the engine back before the fixture takes over again.
    restartEngine();
}

TEST_F(HostCallbackQueue, TheShareRewardIsOnlyLogged) {
    // Remembered so that the test can show that the logged reward of 10000 is not added to the
    // coins.
    const int coins = m_currentCoin;
    HostActivityNatives::shareFbReward();
    EXPECT_TRUE(logs.contains("share reward 10000"));
    EXPECT_EQ(m_currentCoin, coins);
}

class NativeTable : public SocialTest {
  protected:
    const lawn_native_callbacks* table = lawn_native_callbacks_v1();
};

TEST_F(NativeTable, ConvertsMissingArraysAndStringsAsTheJniLayerDoes) {
    host.install();
    // An assertion that ends the test, because calls through a table of another version would mean
    // nothing.
    ASSERT_EQ(table->version, LAWN_NATIVE_CALLBACKS_VERSION);
    // Starts as "unset" so that the empty string seen later proves that the completion ran with a
    // converted null.
    std::string name = "unset";
    FacebookManager::getInstance()->GetCurrentUserName([&](const std::string& n) { name = n; });
    table->executeStringCallback(0, nullptr);

    const char* ids[] = {"g1", nullptr, "g3"};
    const char* senders[] = {"11", "12", "13"};
    // The byte FF cannot occur in UTF-8; it comes out as EF BF BD, the encoding of the replacement
    // character U+FFFD.
    const char* names[] = {"A\xFF", "B", "C"};  // not UTF-8
    const char* data[] = {kGiveLife, kGiveLife, kGiveLife};
    // Each array is followed by its own count. The data count of 2 hides its third element, so the
    // "g3" request is left out.
    table->executeGetRequestsCallback(ids, 3, senders, 3, names, 3, data, 2);
    tick();
    EXPECT_EQ(name, "");
    // Read after tick(), since the queued callback had not stored anything before that.
    const auto* kept = FacebookManager::getInstance()->getGameRequests();
    ASSERT_EQ(kept->size(), 1u);  // two taken (the shortest array); the null id is "" and dropped
    EXPECT_EQ(kept->at(0).requestId, "g1");
    EXPECT_EQ(kept->at(0).senderName, "A\xEF\xBF\xBD");

    // Three names but no ids leave no complete pair, so the friends list stays empty.
    table->executeGetFriendsCallback(1, nullptr, 0, names, 3, 5);
    // An empty set of ids also clears the "g1" request kept from the earlier answer.
    table->executeGetRequestsCallback(nullptr, 0, senders, 3, names, 3, data, 3);
    tick();
    EXPECT_TRUE(FacebookManager::getInstance()->getFriends().empty());
    EXPECT_TRUE(FacebookManager::getInstance()->getGameRequests()->empty());
}

TEST_F(NativeTable, ReadsTheDeploymentSettingsTheJavaSideIsBuiltWith) {
    // Settings are looked up by name and compared as text, since the two pointers need not be
    // equal.
    EXPECT_STREQ(table->deploymentSetting("HOST_ACTIVITY_CLASS"), kActivity);
    EXPECT_STREQ(table->deploymentSetting("SOCIAL_GIVE_LIFE_OBJECT_ID"), kGiveLife);
}
