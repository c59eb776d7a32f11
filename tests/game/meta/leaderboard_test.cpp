#include <gtest/gtest.h>

#include <memory>
#include <ostream>

#include "meta_test_env.h"

using Operation = cLeaderBoardEx::Operation;
using Result = cLeaderBoardEx::Result;

class LeaderBoard : public MetaTest {
  protected:
    cLeaderBoardEx* client() {
        cLeaderBoardEx* c = cLeaderBoardEx::getInstance();
        if (!transportInstalled_) {
            c->setTransport(std::make_unique<ScriptedTransport>(&server));
            transportInstalled_ = true;
        }
        return c;
    }
    cUserProfiles* profile() { return cUserProfiles::getInstance(); }

    ScriptedTransport::Log server;

  private:
    bool transportInstalled_ = false;
};

// --- init ----------------------------------------------------------------------

struct InitCase {
    const char* why;
    bool registered;   // "InitLeaderBoard" stored true
    const char* name;  // the profile's name when init runs (as the save store left it)
    bool asksProfile;  // getProfile(1) sent
};
void PrintTo(const InitCase& c, std::ostream* os) {
    *os << c.why;
}

class LeaderBoardInit : public LeaderBoard, public ::testing::WithParamInterface<InitCase> {};

TEST_P(LeaderBoardInit, KeepsTheSavedNameAndAsksForTheProfileOnlyOfARegisteredNamedPlayer) {
    const InitCase& c = GetParam();
    if (c.registered) store().setBool("InitLeaderBoard", true);
    profile()->setUserName(c.name);

    client()->init("0123456789abcdef0123456789abcdef");

    EXPECT_EQ(profile()->getUserName(), c.name);
    EXPECT_EQ(client()->isRegistered(), c.registered);
    EXPECT_EQ(client()->getServerKey(), "0123456789abcdef0123456789abcdef");
    if (c.asksProfile)
        EXPECT_EQ(server.profiles, std::vector<int>{1});
    else
        EXPECT_TRUE(server.profiles.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Players, LeaderBoardInit,
    ::testing::Values(InitCase{"an unregistered player keeps a saved name", false, "Ana", false},
                      InitCase{"a registered player with a name is looked up", true, "Ana", true},
                      InitCase{"a registered player without a name is not", true, "", false},
                      InitCase{"a new player", false, "", false}));

// --- result codes ----------------------------------------------------------------

struct CodeCase {
    Operation operation;
    int code;
    Result result;
};
void PrintTo(const CodeCase& c, std::ostream* os) {
    static const char* kOps[] = {"register", "changeName", "updateScore", "getList"};
    static const char* kResults[] = {"success", "no connection", "error"};
    *os << kOps[static_cast<int>(c.operation)] << " answering " << c.code << " is "
        << kResults[static_cast<int>(c.result)];
}

class LeaderBoardCodes : public ::testing::TestWithParam<CodeCase> {};

TEST_P(LeaderBoardCodes, MeanSuccessNoConnectionOrError) {
    const CodeCase& c = GetParam();
    EXPECT_EQ(cLeaderBoardEx::resultOf(c.operation, c.code), c.result);
}

INSTANTIATE_TEST_SUITE_P(Contract, LeaderBoardCodes,
                         ::testing::Values(CodeCase{Operation::UpdateScore, 201, Result::Success},
                                           CodeCase{Operation::UpdateScore, 10, Result::NoConnection},
                                           CodeCase{Operation::UpdateScore, 0, Result::Error},
                                           CodeCase{Operation::UpdateScore, 500, Result::Error},
                                           CodeCase{Operation::ChangeName, 201, Result::Success},
                                           CodeCase{Operation::ChangeName, 10, Result::NoConnection},
                                           CodeCase{Operation::ChangeName, 409, Result::Error},
                                           CodeCase{Operation::Register, 201, Result::Success},
                                           CodeCase{Operation::GetList, 0, Result::Success},
                                           CodeCase{Operation::GetList, 10, Result::NoConnection},
                                           CodeCase{Operation::GetList, 201, Result::Error},
                                           CodeCase{Operation::GetList, -1, Result::Error}));

// --- completions -----------------------------------------------------------------

struct AnswerCase {
    const char* why;
    int code;
    bool takesName;  // the profile's name becomes the asked one
};
void PrintTo(const AnswerCase& c, std::ostream* os) {
    *os << c.why;
}

class LeaderBoardRename : public LeaderBoard, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(LeaderBoardRename, HandsTheCodeOverOnceAndKeepsTheNameOnlyWhenTheServerTookIt) {
    const AnswerCase& c = GetParam();
    profile()->setUserName("Ana");
    std::vector<int> codes;
    std::string nameSeen;
    client()->changeName("Bea", [&](int code) {
        codes.push_back(code);
        nameSeen = profile()->getUserName();
    });
    ASSERT_EQ(server.names, std::vector<std::string>{"Bea"});
    EXPECT_TRUE(codes.empty()) << "nothing is reported before the server answers";

    server.renames[0](c.code);
    server.renames[0](c.code);  // a repeated answer

    EXPECT_EQ(codes, std::vector<int>{c.code});
    EXPECT_EQ(nameSeen, c.takesName ? "Bea" : "Ana") << "the name the completion sees";
    EXPECT_EQ(profile()->getUserName(), c.takesName ? "Bea" : "Ana");
}

INSTANTIATE_TEST_SUITE_P(Answers, LeaderBoardRename,
                         ::testing::Values(AnswerCase{"201: the name is taken", 201, true},
                                           AnswerCase{"10: no connection", 10, false},
                                           AnswerCase{"another code: refused", 403, false}));

TEST_F(LeaderBoard, UpdateScoreSendsTheProfilesScoresAndReportsEachAnswerOnce) {
    profile()->setScore(cUserProfiles::SCORE_CUPS, 37);
    profile()->setScore(cUserProfiles::SCORE_COINS, 1250);
    std::vector<int> codes;
    client()->updateScore([&](int code) { codes.push_back(code); });
    ASSERT_EQ(server.scores.size(), 1u);
    EXPECT_EQ(server.scores[0][0], 37);
    EXPECT_EQ(server.scores[0][1], 1250);

    server.updates[0](10);
    server.updates[0](201);
    EXPECT_EQ(codes, std::vector<int>{10});

    // The caller's retry after "no connection" is a new request with its own answer.
    client()->updateScore([&](int code) { codes.push_back(code); });
    server.updates[1](201);
    EXPECT_EQ(codes, (std::vector<int>{10, 201}));
}

TEST_F(LeaderBoard, ANewerRequestReplacesAnUnansweredOne) {
    std::vector<std::string> seen;
    client()->updateScore([&](int) { seen.push_back("first"); });
    client()->updateScore([&](int) { seen.push_back("second"); });
    server.updates[0](201);  // the first request's late answer
    EXPECT_TRUE(seen.empty());
    server.updates[1](201);
    EXPECT_EQ(seen, std::vector<std::string>{"second"});
}

TEST_F(LeaderBoard, AnAnswerAfterTheClientIsGoneIsDropped) {
    int calls = 0;
    client()->updateScore([&](int) { ++calls; });
    LeaderBoardTransport::Done late = server.updates[0];
    cLeaderBoardEx::destroyInstance();  // the transport and its requests go too
    late(201);
    EXPECT_EQ(calls, 0);
}

TEST_F(LeaderBoard, ASuccessfulListReplacesTheRowsAndTheRankBeforeTheCompletionRuns) {
    profile()->setRank(0);
    int rowsSeen = -1;
    client()->getListHighScore([&](int) { rowsSeen = client()->getUserCount(); });
    server.lists[0]({0, {{"Ana", 900}, {"Bea", 850}, {"Cy", 10}}, 2});

    EXPECT_EQ(rowsSeen, 3);
    ASSERT_NE(client()->getUserIndex(0), nullptr);
    EXPECT_EQ(client()->getUserIndex(0)->getUserName(), "Ana");
    EXPECT_EQ(client()->getUserIndex(0)->getScore(), 900);
    EXPECT_EQ(client()->getUserIndex(2)->getUserName(), "Cy");
    EXPECT_EQ(profile()->getRank(), 2);

    // A failed fetch keeps what the last one brought.
    int code = 0;
    client()->getListHighScore([&](int c) { code = c; });
    server.lists[1]({10, {{"Zed", 1}}, 9});
    EXPECT_EQ(code, 10);
    EXPECT_EQ(client()->getUserCount(), 3);
    EXPECT_EQ(profile()->getRank(), 2);
}

TEST_F(LeaderBoard, RowsOutsideTheListAreNull) {
    EXPECT_EQ(client()->getUserIndex(0), nullptr) << "empty list";
    EXPECT_EQ(client()->getUserIndex(-1), nullptr);
    client()->getListHighScore(nullptr);
    server.lists[0]({0, {{"Ana", 900}, {"Bea", 850}}, 0});
    EXPECT_NE(client()->getUserIndex(1), nullptr);
    EXPECT_EQ(client()->getUserIndex(2), nullptr);
    EXPECT_EQ(client()->getUserIndex(-1), nullptr);
    client()->clearUserList();
    EXPECT_EQ(client()->getUserIndex(0), nullptr);
}

TEST_F(LeaderBoard, ARegistrationTheServerAcceptsIsKeptForTheNextStart) {
    client()->registerLeaderBoard();
    server.registers[0](10);
    EXPECT_FALSE(client()->isRegistered());
    EXPECT_FALSE(store().getBool("InitLeaderBoard", false));

    client()->registerLeaderBoard();
    server.registers[1](201);
    EXPECT_TRUE(client()->isRegistered());
    EXPECT_TRUE(store().getBool("InitLeaderBoard", false));
}

TEST_F(LeaderBoard, WithoutAServerNoCompletionIsEverCalled) {
    cLeaderBoardEx* inert = cLeaderBoardEx::getInstance();  // the transport it starts with
    int calls = 0;
    inert->changeName("Bea", [&](int) { ++calls; });
    inert->updateScore([&](int) { ++calls; });
    inert->getListHighScore([&](int) { ++calls; });
    tick(3);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(inert->getUserIndex(0), nullptr);
}

// --- the profile ------------------------------------------------------------------

TEST_F(LeaderBoard, AFreshProfileHasNoRankAndNoScores) {
    EXPECT_EQ(profile()->getRank(), -1);
    EXPECT_EQ(profile()->getScore(), 0);
    for (int kind = 0; kind < cUserProfiles::SCORE_KINDS; ++kind)
        EXPECT_EQ(profile()->getScore(kind), 0) << kind;
}

struct UrlCase {
    const char* stored;
    const char* url;
};
void PrintTo(const UrlCase& c, std::ostream* os) {
    *os << '"' << c.stored << '"';
}

class ProfileUrl : public MetaTest, public ::testing::WithParamInterface<UrlCase> {};

TEST_P(ProfileUrl, EncodesTheDeviceIdentifierForAQuery) {
    store().setString("phoneUDID", GetParam().stored);
    EXPECT_EQ(cUserProfiles::getInstance()->getPhoneUDID(), GetParam().stored);
    EXPECT_EQ(cUserProfiles::getInstance()->getPhoneUDIDURL(), GetParam().url);
}

INSTANTIATE_TEST_SUITE_P(Identifiers, ProfileUrl,
                         ::testing::Values(UrlCase{"a1-B2_c3.d~", "a1-B2_c3.d~"},
                                           UrlCase{"my phone  id", "my%20phone%20%20id"},
                                           UrlCase{"x&key=1", "x%26key%3D1"},
                                           UrlCase{"caf\xc3\xa9", "caf%C3%A9"}));

TEST_F(LeaderBoard, TheDeviceIdentifierFallsBackToTheServersThenToNone) {
    EXPECT_EQ(profile()->getPhoneUDID(), "") << "neither known";
    cUserProfiles::destroyInstance();
    store().setString("ServerUDID", "srv-42");
    EXPECT_EQ(profile()->getPhoneUDID(), "srv-42");
    cUserProfiles::destroyInstance();
    store().setString("phoneUDID", "ph-7");
    EXPECT_EQ(profile()->getPhoneUDID(), "ph-7") << "the phone's own comes first";
}

TEST_F(LeaderBoard, ThePhoneNameIsNotStored) {
    EXPECT_EQ(profile()->getPhoneName(), "");
    EXPECT_EQ(profile()->getPhoneNameURL(), "");
    EXPECT_FALSE(store().has("phoneName"));
}
