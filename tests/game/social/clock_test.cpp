// The host's clock, as the lives and the request throttle see it.

#include "platform/Platform.h"
#include "social_test_env.h"

// Checks that Platform::unixTime() asks the host on each call, returns its 32-bit answer
// untouched, and falls back to 0 with a log line when the method is missing.
class HostClock : public SocialTest {};

TEST_F(HostClock, PassesTheHostsAnswerThroughUnchangedAndAsksEveryTime) {
    host.install();
    // Zero and negative answers must pass as well, so a host's 0 looks the same as the fallback
    // for a missing method.
    for (int32_t answer : {1'700'000'000, 0, -5, INT32_MIN}) {
        host.now = answer;
        EXPECT_EQ(Platform::unixTime(), answer);
    }
    // Four answers need four calls; a cached time would give fewer.
    EXPECT_EQ(host.callsTo("Platform.unixTime(").size(), 4u);
}

TEST_F(HostClock, AHostWithoutTheMethodGivesZeroWithALinePerCall) {
    host.install({"Platform.unixTime"});
    EXPECT_EQ(Platform::unixTime(), 0);
    EXPECT_EQ(Platform::unixTime(), 0);
    EXPECT_EQ(
        logs.count("Failed to find static method id of com.vantrelix.tools.Platform.unixTime()", "Platform"),
        2u);
    EXPECT_EQ(logs.errors(), 0u);
}
