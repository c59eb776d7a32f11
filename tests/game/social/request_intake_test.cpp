// Incoming game requests: the per-sender throttle of asks, the filter of
// other kinds, ids that must not reach keys, repeated ids, and gifts that
// pay a life once.

#include <algorithm>
#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "social/ConsumedRequestIds.h"
#include "social/FacebookManager.h"
#include "social/InboxView.h"
#include "social/LivesManager.h"
#include "social/SocialSaveKeys.h"
#include "social_test_env.h"

namespace {

// A fixed clock in seconds, so every expected time is an exact offset. It is an int32_t, and T +
// 10800 still fits.
constexpr int32_t T = 1'700'000'000;

// A short form of a request without the sender's name, which the helpers below derive as "Friend "
// plus the sender id.
struct Req {
    std::string requestId;
    std::string senderId;
    std::string kind;  // "ask", "give" or the literal data
};

// Anything other than the two shorthands passes through unchanged, which is how a case supplies a
// request of an unknown kind.
std::string dataOf(const std::string& kind) {
    if (kind == "ask") return kAskLife;
    if (kind == "give") return kGiveLife;
    return kind;
}

// Delivers the list as the host would.
void deliver(const std::vector<Req>& list) {
    // The host sends four parallel arrays, so each request must add one entry to each of them or
    // later rows would shift.
    HostStrings ids, senders, names, data;
    for (const Req& r : list) {
        ids.push_back(r.requestId);
        senders.push_back(r.senderId);
        names.push_back("Friend " + r.senderId);
        data.push_back(dataOf(r.kind));
    }
    FacebookManagerNatives::executeGetRequestsCallback(ids, senders, names, data);
}

// Reads the manager's current list in its order, so comparisons with the result check the order of
// requests as well as their presence.
std::vector<std::string> keptIds() {
    std::vector<std::string> out;
    for (const auto& r : *FacebookManager::getInstance()->getGameRequests()) out.push_back(r.requestId);
    return out;
}

// The time is 0, while an ask delivered at T is stored with time T. Tests that accept such a
// record therefore rely on the match not using the time.
FacebookManager::GameRequestRecord recordOf(const Req& r) {
    return {r.requestId, r.senderId, "Friend " + r.senderId, dataOf(r.kind), 0};
}

// One delivery: the store is filled first, then the list arrives, and the kept and deleted ids are
// compared in order. A request may appear in neither list, as a repeated or malformed id does.
struct IntakeCase {
    const char* why;
    std::vector<std::pair<std::string, int64_t>> stored;  // keys an earlier run left
    std::vector<Req> list;
    std::vector<std::string> kept;
    std::vector<std::string> deletedAtHost;
};

void PrintTo(const IntakeCase& c, std::ostream* out) {
    *out << c.why;
}

// The throttle window is 10800 s and its end is exclusive. With a start at T - 7200, 3600 s remain
// and the ask is deleted; with T - 10800 nothing remains and it is kept. In the mixed list a1
// opens the window for sender 11, so a2 is deleted after x1, in list order, while the gift from 13
// passes.
const IntakeCase kIntakes[] = {
    {"a sender's first ask is kept", {}, {{"a1", "11", "ask"}}, {"a1"}, {}},
    {"an ask first seen 7200 s into the sender's window is deleted",
     {{"LastSenderRequest11", T - 7200}},
     {{"a2", "11", "ask"}},
     {},
     {"a2"}},
    {"an ask first seen as the window ends is kept",
     {{"LastSenderRequest11", T - 10800}},
     {{"a2", "11", "ask"}},
     {"a2"},
     {}},
    {"two new asks of one sender in one list: the first is kept",
     {},
     {{"a1", "11", "ask"}, {"a2", "11", "ask"}},
     {"a1"},
     {"a2"}},
    {"asks of two senders do not throttle each other",
     {},
     {{"a1", "11", "ask"}, {"b1", "12", "ask"}},
     {"a1", "b1"},
     {}},
    {"a request of another kind is deleted", {}, {{"x1", "11", "9999999999999999"}}, {}, {"x1"}},
    {"gifts have no throttle", {}, {{"g1", "11", "give"}, {"g2", "11", "give"}}, {"g1", "g2"}, {}},
    {"a request id listed twice is taken once, and nothing is deleted for it",
     {},
     {{"g1", "11", "give"}, {"g1", "12", "give"}},
     {"g1"},
     {}},
    {"ids that could reach a path or a key are dropped without a host call",
     {},
     {{"../g1", "11", "give"},
      {"g2", "../../11", "give"},
      {"g 3", "11", "give"},
      {"", "11", "ask"},
      {"g4", "11/12", "give"}},
     {},
     {}},
    {"a stored window from beyond 32 bits blocks nothing",
     {{"LastSenderRequest11", 99'999'999'999LL}},
     {{"a2", "11", "ask"}},
     {"a2"},
     {}},
    {"a negative stored window is none", {{"LastSenderRequest11", -7200}}, {{"a2", "11", "ask"}}, {"a2"}, {}},
    {"a mixed list keeps its order",
     {},
     {{"a1", "11", "ask"}, {"x1", "12", "other"}, {"a2", "11", "ask"}, {"g1", "13", "give"}},
     {"a1", "g1"},
     {"x1", "a2"}},
};

}  // namespace

class RequestIntake : public SocialTest, public ::testing::WithParamInterface<IntakeCase> {
  protected:
    FacebookManager* social() { return FacebookManager::getInstance(); }
};

TEST_P(RequestIntake, FiltersAndThrottles) {
    const IntakeCase& c = GetParam();
    host.install();
    host.now = T;
    // The stored windows must be in place before delivery, because the intake reads them while it
    // filters.
    for (const auto& [key, value] : c.stored) store().setInt64(key, value);
    deliver(c.list);
    EXPECT_EQ(keptIds(), c.kept);
    // Each logged call is cut down to its id. For DeleteRequest("a2") with its class prefix, 31
    // characters are skipped and the length is 35 - 33 = 2, which leaves a2 without the closing
    // quote and bracket.
    std::vector<std::string> deleted;
    for (const std::string& call : host.callsTo("FacebookManager.DeleteRequest("))
        deleted.push_back(
            call.substr(std::string("FacebookManager.DeleteRequest(\"").size(),
                        call.size() - std::string("FacebookManager.DeleteRequest(\"\")").size()));
    EXPECT_EQ(deleted, c.deletedAtHost);
    // A picture is asked for once per sender of a kept request.
    std::set<std::string> senders;
    // The set folds repeated senders: g1 and g2 from sender 11 give one expected picture request,
    // and a sender whose requests were all dropped gives none.
    for (const auto& r : *social()->getGameRequests()) senders.insert(r.senderId);
    EXPECT_EQ(host.callsTo("FacebookManager.GetUserProfilePictureAsync(").size(), senders.size());
    // No store key holds anything but a plain id.
    for (const std::string& key : store().keys()) EXPECT_EQ(key.find('/'), std::string::npos) << key;
}

INSTANTIATE_TEST_SUITE_P(Social, RequestIntake, ::testing::ValuesIn(kIntakes));

class Requests : public SocialTest {
  protected:
    FacebookManager* social() { return FacebookManager::getInstance(); }
};

TEST_F(Requests, AKeptAskOpensAWindowAndStaysKeptWhenDeliveredAgain) {
    host.install();
    host.now = T;
    deliver({{"a1", "11", "ask"}});
    // The request's own time is stored as one second before arrival, while the sender's window and
    // the record in the list use T itself.
    EXPECT_EQ(store().getInt64("RequestTime" + std::string("a1"), 0), T - 1);
    EXPECT_EQ(store().getInt64("LastSenderRequest11", 0), T);
    EXPECT_EQ(social()->getGameRequests()->at(0).time, static_cast<uint32_t>(T));

    // Just 5000 s of the window have passed, so a new ask from 11 would be deleted. This one was
    // seen before, so it is kept and neither stored time moves; otherwise redelivery would keep
    // extending the window.
    host.now = T + 5000;
    deliver({{"a1", "11", "ask"}});
    EXPECT_EQ(keptIds(), (std::vector<std::string>{"a1"}));
    EXPECT_EQ(store().getInt64("RequestTimea1", 0), T - 1);
    EXPECT_EQ(store().getInt64("LastSenderRequest11", 0), T);

    // The window has now run out, so the new ask a2 is kept and opens the next window at T +
    // 10800. The known a1 does not use up that chance although it comes first in the list.
    host.now = T + 10800;
    deliver({{"a1", "11", "ask"}, {"a2", "11", "ask"}});
    EXPECT_EQ(keptIds(), (std::vector<std::string>{"a1", "a2"}));
    EXPECT_EQ(store().getInt64("LastSenderRequest11", 0), T + 10800);
}

TEST_F(Requests, ListenersHearOfEveryListAndMayLeaveWhileHearing) {
    host.install();
    // No registration call is made in this test; constructing a listener is enough for it to be
    // heard, and destroying it takes it out of the round.
    struct Listener : FacebookManager::FacebookEventsListener {
        std::vector<std::size_t> heard;
        // Runs after the size is recorded, inside the manager's notification loop, so it can
        // change the set of listeners while that loop is under way.
        std::function<void()> then;
        void onRequestsReceived() override {
            heard.push_back(FacebookManager::getInstance()->getGameRequests()->size());
            if (then) then();
        }
    };
    Listener first, second;
    auto third = std::make_unique<Listener>();
    first.then = [&] { third.reset(); };  // the third goes away before its turn
    deliver({{"g1", "11", "give"}, {"x1", "12", "other"}});
    // An empty delivery replaces the old list and is still announced, hence the sizes 1 and then
    // 0.
    deliver({});
    EXPECT_EQ(first.heard, (std::vector<std::size_t>{1, 0}));
    EXPECT_EQ(second.heard, (std::vector<std::size_t>{1, 0}));
}

TEST_F(Requests, ADeleteTheHostCannotDoLeavesTheRecordAndTheIntakeEnds) {
    // A record leaves the list only once the host has been able to delete it, so x1 and x2 stay
    // although their kind is refused. The intake must still reach g1 and notify once, without
    // retrying the deletes.
    host.install({"FacebookManager.DeleteRequest"});
    int heard = 0;
    struct Listener : FacebookManager::FacebookEventsListener {
        // A local class cannot use the local variables of the function around it, so the counter
        // is reached through a pointer, which has to be set before the delivery.
        int* heard;
        void onRequestsReceived() override { ++*heard; }
    } listener;
    listener.heard = &heard;
    deliver({{"x1", "11", "other"}, {"x2", "12", "other"}, {"g1", "13", "give"}});
    EXPECT_EQ(keptIds(), (std::vector<std::string>{"x1", "x2", "g1"}));
    EXPECT_EQ(heard, 1);
}

TEST_F(Requests, AcceptingTheSecondOfTwoAsksRemovesThatOne) {
    host.install();
    deliver({{"a1", "11", "ask"}, {"b1", "12", "ask"}});
    // The accepted ask is second in the list, so removing the first entry instead of the matching
    // one would leave b1 behind.
    EXPECT_TRUE(social()->AcceptRequest(recordOf({"b1", "12", "ask"})));
    EXPECT_EQ(keptIds(), (std::vector<std::string>{"a1"}));
    // The sender comes before the request id in this call. The data sent is kGiveLife: accepting
    // an ask answers it with a gift to the friend who asked.
    EXPECT_EQ(host.callsTo("FacebookManager.AcceptRequest("),
              (std::vector<std::string>{std::string("FacebookManager.AcceptRequest(\"12\", \"b1\", \"") +
                                        kGiveLife + "\", \"" + cUtils::getText("TXT_FRIEND_GIVE_LIFE_TITLE") +
                                        "\", \"" + cUtils::getText("TXT_FRIEND_GIVE_LIFE") + "\")"}));
}

// --- accepting a request from the inbox ---------------------------------------------------

namespace {

// One press of accept with its starting lives and the state it must leave behind.
struct AcceptCase {
    const char* why;
    Req request;
    int livesBefore;
    bool hostDeletes;  // the host has DeleteRequest
    InboxView::RowAnswer answer;
    int livesAfter;
    bool stillListed;
};

void PrintTo(const AcceptCase& c, std::ostream* out) {
    *out << c.why;
}

// Five lives is the cap: at 4 a gift gives 4 + 1 = 5, while at 5 it stays listed so that it can be
// taken later. Without a working delete the gift pays nothing, since a gift that stays listed
// could otherwise be pressed again for another life.
const AcceptCase kAccepts[] = {
    {"a gift at 4 lives pays one and leaves the list",
     {"g1", "11", "give"},
     4,
     true,
     InboxView::RowAnswer::GiftTaken,
     5,
     false},
    {"a gift at 5 lives waits in the list",
     {"g1", "11", "give"},
     5,
     true,
     InboxView::RowAnswer::LivesFull,
     5,
     true},
    {"a gift the host cannot delete pays nothing, however often it is pressed",
     {"g1", "11", "give"},
     3,
     false,
     InboxView::RowAnswer::NotTaken,
     3,
     true},
    {"an ask sends a life back and leaves the lives alone",
     {"a1", "11", "ask"},
     3,
     true,
     InboxView::RowAnswer::LifeSent,
     3,
     false},
};

}  // namespace

class AcceptRequest : public Requests, public ::testing::WithParamInterface<AcceptCase> {};

TEST_P(AcceptRequest, ChangesTheLivesOnlyForATakenGift) {
    const AcceptCase& c = GetParam();
    // Both branches spell out the set type because a braced list cannot be an operand of the
    // conditional operator.
    host.install(c.hostDeletes ? std::set<std::string>{}
                               : std::set<std::string>{"FacebookManager.DeleteRequest"});
    // The stored change time equals the clock, so no time has passed since the lives last changed
    // and any difference comes from the accepted request alone.
    store().setInt(KEY_CURRENT_LIVES, c.livesBefore);
    store().setInt64(KEY_LIVES_CHANGED_AT, T);
    host.now = T;
    deliver({c.request});
    EXPECT_EQ(InboxView::acceptRequest(recordOf(c.request)), c.answer);
    // Which refusal the second press gets is left open; just another GiftTaken would be wrong. The
    // lives are checked after both presses, so a double payment would show there too.
    EXPECT_NE(InboxView::acceptRequest(recordOf(c.request)), InboxView::RowAnswer::GiftTaken)
        << "a second press paid again";
    EXPECT_EQ(LivesManager::getInstance()->getLives(), c.livesAfter);
    EXPECT_EQ(keptIds().size(), c.stillListed ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Social, AcceptRequest, ::testing::ValuesIn(kAccepts));

TEST_F(Requests, AGiftDeliveredAgainAfterARestartPaysNothing) {
    host.install();
    store().setInt(KEY_CURRENT_LIVES, 3);
    store().setInt64(KEY_LIVES_CHANGED_AT, T);
    host.now = T;
    deliver({{"g1", "11", "give"}});
    ASSERT_EQ(InboxView::acceptRequest(recordOf({"g1", "11", "give"})), InboxView::RowAnswer::GiftTaken);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), 4);

    // The store outlives the restart, so the taken id g1 is still known although the manager's
    // list is gone.
    restart();  // the host failed to forget the gift and sends it again
    // Clears the delete made when the gift was taken, so the check below counts just the one
    // caused by the redelivery.
    host.calls.clear();
    deliver({{"g1", "11", "give"}, {"g2", "11", "give"}});
    EXPECT_EQ(keptIds(), (std::vector<std::string>{"g2"}));
    EXPECT_EQ(host.callsTo("FacebookManager.DeleteRequest("),
              (std::vector<std::string>{"FacebookManager.DeleteRequest(\"g1\")"}));
    // The id g1 is not in the list now, so a press on an old row for it is refused and the lives
    // stay at 4.
    EXPECT_EQ(InboxView::acceptRequest(recordOf({"g1", "11", "give"})), InboxView::RowAnswer::NotTaken);
    EXPECT_EQ(LivesManager::getInstance()->getLives(), 4);
}

TEST_F(Requests, TheTakenGiftIdsAreBoundedAndSurviveARestart) {
    ConsumedRequestIds ids;
    ids.load();
    // The bound is inclusive, so this adds MAX_IDS + 1 ids, g0 to g followed by MAX_IDS, and the
    // last one pushes out g0. If the repeated g5 or the malformed id took a place as well, g1
    // would also be gone.
    for (std::size_t i = 0; i <= ConsumedRequestIds::MAX_IDS; ++i) ids.add("g" + std::to_string(i));
    ids.add("g5");  // already there: no second copy
    ids.add("../g");
    EXPECT_EQ(ids.size(), ConsumedRequestIds::MAX_IDS);
    // No save is called before this, so add itself must have written the ids to the store.
    restart();
    ConsumedRequestIds again;
    again.load();
    EXPECT_EQ(again.size(), ConsumedRequestIds::MAX_IDS);
    EXPECT_FALSE(again.contains("g0"));  // the oldest dropped out
    EXPECT_TRUE(again.contains("g1"));
    // Inserting "g" in front of the number gives the newest id, the one whose arrival pushed out
    // g0.
    EXPECT_TRUE(again.contains(std::to_string(ConsumedRequestIds::MAX_IDS).insert(0, "g")));
    EXPECT_FALSE(again.contains("../g"));
}

TEST_F(Requests, ATamperedListOfTakenGiftsKeepsItsPlainIds) {
    // Split at the commas this is five entries: g1, ../x, g2, an empty one and "a b". Two are
    // plain ids; the bad ones are skipped without losing the rest of the list.
    store().setString(KEY_CONSUMED_GIFT_REQUESTS, "g1,../x,g2,,a b");
    ConsumedRequestIds ids;
    ids.load();
    EXPECT_EQ(ids.size(), 2u);
    EXPECT_TRUE(ids.contains("g1"));
    EXPECT_TRUE(ids.contains("g2"));
    EXPECT_TRUE(logs.contains("malformed request ids"));
}

// --- the host's arrays ------------------------------------------------------------------

TEST_F(Requests, ArraysOfUnequalLengthGiveTheShortestCount) {
    host.install();
    // There are three ids but two senders, so g3 has no sender to go with it and the count is cut
    // to 2.
    FacebookManagerNatives::executeGetRequestsCallback({"g1", "g2", "g3"}, {"11", "12"}, {"A", "B", "C"},
                                                       {kGiveLife, kGiveLife, kGiveLife});
    EXPECT_EQ(keptIds(), (std::vector<std::string>{"g1", "g2"}));
    EXPECT_TRUE(logs.contains("arrays of unequal length"));
    // One id and no names give a shortest length of 0, so no friend is taken.
    FacebookManagerNatives::executeGetFriendsCallback(true, {"11"}, {}, 0);
    EXPECT_TRUE(social()->getFriends().empty());
}

TEST_F(Requests, AtMostAThousandEntriesAreTaken) {
    host.install();
    HostStrings ids, senders, names, data;
    // The ids differ and are all gifts, so neither the repeat check nor the ask throttle shortens
    // the list: the length limit alone explains the final size.
    for (int i = 0; i < 1500; ++i) {
        ids.push_back("g" + std::to_string(i));
        senders.push_back("11");
        names.push_back("A");
        data.push_back(kGiveLife);
    }
    FacebookManagerNatives::executeGetRequestsCallback(ids, senders, names, data);
    EXPECT_EQ(social()->getGameRequests()->size(), MAX_HOST_LIST_LENGTH);
    // The same arrays serve as friends, which shows that the limit holds for both kinds of host
    // list.
    FacebookManagerNatives::executeGetFriendsCallback(true, ids, names, 0);
    EXPECT_EQ(social()->getFriends().size(), MAX_HOST_LIST_LENGTH);
}
