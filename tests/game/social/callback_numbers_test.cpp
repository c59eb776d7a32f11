// The numbered completions of the social bridge: stored under one counter,
// handed to the host, taken out and called once by the answer; a host
// without the method gets no number.

#include <string>
#include <vector>

#include "social/FacebookManager.h"
#include "social_test_env.h"

// Sends social requests to the test host and plays its answers back through the native entry
// points. A request stores its completion under the current counter value and passes that number
// to the host, and the answer carries the number back to find the completion. Boolean and text
// completions sit in separate tables but share the counter, so the kind of answer matters as well
// as its number. Nothing is answered unless a test does so itself, which lets the tests choose
// order, repeats and bad numbers.
class CallbackNumbers : public SocialTest {
  protected:
    FacebookManager* social() { return FacebookManager::getInstance(); }
};

// The completions append to one list, so the final comparison checks which ones ran, how often,
// and in what order.
TEST_F(CallbackNumbers, OneCounterNumbersBothTablesAndEachAnswerRunsItsCompletionOnce) {
    host.install();
    std::vector<std::string> heard;
    social()->Login([&](bool ok) { heard.push_back(std::string("login ") + (ok ? "yes" : "no")); });
    social()->GetCurrentUserName([&](const std::string& name) { heard.push_back("name " + name); });
    social()->GetFriends([&](bool ok) { heard.push_back(std::string("friends ") + (ok ? "yes" : "no")); });
    // Numbers follow the order of the calls whatever the completion's type: the text request gets
    // 1, between the two boolean ones.
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{"FacebookManager.Login(0)", "FacebookManager.GetCurrentUserName(1)",
                                        "FacebookManager.GetFriends(2)"}));
    EXPECT_EQ(FacebookManager::nextCallbackNumber(), 3u);

    // Out of order, each to its own table; a number of the other table finds nothing.
    FacebookManagerNatives::executeBooleanCallback(1, true);
    // Still answerable, because the boolean answer numbered 1 just before looked in the other
    // table and removed nothing.
    FacebookManagerNatives::executeStringCallback(1, "Robin");
    // The friends completion takes a bool, so its number 2 belongs to the same table as the
    // login's 0.
    FacebookManagerNatives::executeGetFriendsCallback(true, {"2"}, {"Sam"}, 2);
    FacebookManagerNatives::executeBooleanCallback(0, false);
    // Second answers and unknown numbers do nothing.
    FacebookManagerNatives::executeStringCallback(1, "again");
    // Entry 0 went with its first answer; had it stayed, this would add "login yes" to the list.
    FacebookManagerNatives::executeBooleanCallback(0, true);
    FacebookManagerNatives::executeGetFriendsCallback(false, {}, {}, 2);
    // 77 is beyond the counter, which stands at 3, and the -1 below could not come from an
    // unsigned counter.
    FacebookManagerNatives::executeBooleanCallback(77, true);
    FacebookManagerNatives::executeStringCallback(-1, "x");

    // The order is that of the answers, not of the requests.
    EXPECT_EQ(heard, (std::vector<std::string>{"name Robin", "friends yes", "login no"}));
    // Stale and unknown numbers are tolerated without an error line.
    EXPECT_EQ(logs.errors(), 0u);
}

// The completion is stored before the method is looked up, but the counter moves on only when the
// method is found. A failed request therefore leaves its entry under a number that the next
// request uses again.
TEST_F(CallbackNumbers, AMissingMethodKeepsTheCounterAndTheEntryUntilTheNumberIsStoredAgain) {
    // The list names the methods the host lacks; the others, such as GetCurrentUserName, stay
    // available.
    host.install({"FacebookManager.Login", "FacebookManager.GetFriends"});
    int early = 0, late = 0;
    social()->Login([&](bool) { ++early; });
    EXPECT_TRUE(logs.contains(
        "Failed to find static method id of com.vantrelix.tools.FacebookManager.Login()", "FacebookManager"));
    // The announcement comes after a successful lookup, so a missing method leaves only the
    // failure line.
    EXPECT_FALSE(logs.contains("Calling Login java method:"));
    EXPECT_EQ(FacebookManager::nextCallbackNumber(), 0u);

    social()->GetFriends([&](bool) { ++late; });  // also missing: replaces entry 0
    EXPECT_EQ(FacebookManager::nextCallbackNumber(), 0u);
    // This completion goes into the text table, so the boolean entry 0 from GetFriends is not
    // overwritten.
    social()->GetCurrentUserName([](const std::string&) {});  // found: number 0 goes to the host
    EXPECT_EQ(host.calls, (std::vector<std::string>{"FacebookManager.GetCurrentUserName(0)"}));
    EXPECT_EQ(FacebookManager::nextCallbackNumber(), 1u);

    // The host was given 0 for the name request, yet a boolean answer with that number reaches the
    // GetFriends completion left behind.
    FacebookManagerNatives::executeBooleanCallback(0, true);
    EXPECT_EQ(early, 0);  // replaced, never called
    EXPECT_EQ(late, 1);   // the entry was kept until an answer numbered 0 came
}

TEST_F(CallbackNumbers, TheFoundCallsAreAnnouncedAndCompleted) {
    host.install();
    social()->Login([](bool) {});
    social()->GetFriends([](bool) {});
    EXPECT_EQ(logs.count("Calling Login java method:", "FacebookManager"), 1u);
    EXPECT_EQ(logs.count("Calling GetFriends java method:", "FacebookManager"), 1u);
    // One line for each of the two requests, although no answer has arrived: it marks the end of
    // the call to the host, not of the operation.
    EXPECT_EQ(logs.count("Completed!", "FacebookManager"), 2u);
}

TEST_F(CallbackNumbers, TheFriendsAnswerReplacesTheListEvenForAnUnknownNumber) {
    host.install();
    // No request was made, so 40 matches no completion; the ids and names are still paired by
    // position and kept.
    FacebookManagerNatives::executeGetFriendsCallback(true, {"11", "12"}, {"Ana", "Bo"}, 40);
    EXPECT_EQ(social()->getFriendsIDs(), (std::vector<std::string>{"11", "12"}));
    EXPECT_EQ(social()->GetFriendName("12"), "Bo");
    // An id outside the list gives an empty name rather than a failure.
    EXPECT_EQ(social()->GetFriendName("13"), "");
    // A failed answer replaces the list too, here with an empty one, so friends from an earlier
    // success do not survive it.
    FacebookManagerNatives::executeGetFriendsCallback(false, {}, {}, 41);
    EXPECT_TRUE(social()->getFriends().empty());
}

// Logout takes no number: its completion has already run when the call returns, and the bool tells
// whether the host method could be reached.
TEST_F(CallbackNumbers, LogoutReportsWhetherTheHostCouldSignOut) {
    host.install();
    std::vector<bool> answers;
    social()->Logout([&](bool ok) { answers.push_back(ok); });
    // Removes the host's methods between the two calls, so the second lookup fails and reports
    // false.
    engine::JavaBridge::instance().unregisterAll();
    social()->Logout([&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
}

// --- signing in and fetching the name ---------------------------------------------------

namespace {

// One route through LoginAndGetName. The expected completion is kept as three texts, with the bool
// spelled "true" or "false", so one vector comparison covers all the arguments.
struct SignInCase {
    const char* why;
    bool signedIn;                        // before the call
    bool loginAnswer;                     // what the host answers to Login, when asked
    const char* name;                     // what it answers to GetCurrentUserName
    std::vector<std::string> completion;  // (ok, id, name) as heard, or nothing
};

// GoogleTest finds this overload through the argument's type and prints the row's description
// instead of its raw bytes.
void PrintTo(const SignInCase& c, std::ostream* out) {
    *out << c.why;
}

// Success needs a name as well as a sign-in: an empty name gives false but still passes the user
// id. In the refused row the host would answer "Robin", so the empty name shows that no name was
// taken from it.
const SignInCase kSignIns[] = {
    {"signed in with a name", true, false, "Robin", {"true", "100000000000001", "Robin"}},
    {"signed in without a name", true, false, "", {"false", "100000000000001", ""}},
    {"signed out, sign-in accepted", false, true, "Robin", {"true", "100000000000001", "Robin"}},
    {"signed out, sign-in refused", false, false, "Robin", {"false", "", ""}},
};

}  // namespace

// Adds the table parameter to the same fixture, so the host, the logs and the counter behave as in
// the tests above.
class SignIn : public CallbackNumbers, public ::testing::WithParamInterface<SignInCase> {};

TEST_P(SignIn, CompletesWithTheNameAndTheUserId) {
    const SignInCase& c = GetParam();
    host.install();
    host.signedIn = c.signedIn;
    std::vector<std::string> heard;
    FacebookManager::getInstance()->LoginAndGetName(
        [&](bool ok, const std::string& id, const std::string& name) {
            heard = {ok ? "true" : "false", id, name};
        });
    // Play the host: answer what was asked, in order.
    for (std::size_t i = 0; i < host.calls.size(); ++i) {
        // Copied because an answer can make the manager call the host again, which appends to
        // host.calls and could invalidate a reference. The loop rereads the size for the same
        // reason and so picks up the added call.
        const std::string call = host.calls[i];
        // The newest number is one below the counter. This holds because only one request is open
        // at a time: Login gets 0 and is answered before the name request gets 1.
        const int32_t number = static_cast<int32_t>(FacebookManager::nextCallbackNumber()) - 1;
        if (call.rfind("FacebookManager.Login(", 0) == 0) {
            // Set before the answer, so whatever the completion asks the host already sees the new
            // sign-in state.
            host.signedIn = c.loginAnswer;
            FacebookManagerNatives::executeBooleanCallback(number, c.loginAnswer);
        } else if (call.rfind("FacebookManager.GetCurrentUserName(", 0) == 0) {
            FacebookManagerNatives::executeStringCallback(number, c.name);
        }
    }
    // If the completion had not run, heard would still be empty and differ from all four rows.
    EXPECT_EQ(heard, c.completion);
}

INSTANTIATE_TEST_SUITE_P(Social, SignIn, ::testing::ValuesIn(kSignIns));

// host.install() is left out on purpose, so no method can be found.
TEST_F(CallbackNumbers, WithNoHostClassEveryCallLogsAndNoSignInCompletes) {
    int completions = 0;
    // Starts as true so that a false at the end proves the Logout completion ran.
    bool loggedOut = true;
    FacebookManager* fb = social();
    fb->LoginAndGetName([&](bool, const std::string&, const std::string&) { ++completions; });
    fb->Login([&](bool) { ++completions; });
    fb->GetFriends([&](bool) { ++completions; });
    fb->Logout([&](bool ok) { loggedOut = ok; });
    EXPECT_FALSE(fb->isLoggedIn());
    EXPECT_EQ(fb->GetUserID(), "");
    EXPECT_FALSE(fb->hasWritePermission());
    fb->GetRequests();
    fb->AskFriendsForLife();
    // The three sign-in and friends completions stay unanswered, while Logout reports its failure
    // at once.
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(loggedOut);
    // None of the failed requests used up a number.
    EXPECT_EQ(FacebookManager::nextCallbackNumber(), 0u);
    for (const char* method : {"isLoggedIn", "Login", "GetFriends", "Logout", "GetUserID",
                               "hasWritePermission", "GetRequests", "AskFriendsForLife"})
        EXPECT_TRUE(logs.contains(std::string("Failed to find static method id of "
                                              "com.vantrelix.tools.FacebookManager.") +
                                      method + "()",
                                  "FacebookManager"))
            << method;
}

// The expected call fixes the argument order: the object id, then the title, then the message. The
// texts come from the same lookup the game uses, so rewording them does not break the test.
TEST_F(CallbackNumbers, AskingForLivesSendsTheAskObjectAndTheTexts) {
    host.install();
    social()->AskFriendsForLife();
    EXPECT_EQ(host.calls,
              (std::vector<std::string>{std::string("FacebookManager.AskFriendsForLife(\"") + kAskLife +
                                        "\", \"" + cUtils::getText("TXT_FRIEND_ASK_LIFE_TITLE") + "\", \"" +
                                        cUtils::getText("TXT_FRIEND_ASK_LIFE_MSG") + "\")"}));
}
