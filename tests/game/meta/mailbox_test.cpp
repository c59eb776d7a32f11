#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <ostream>
#include <string>

#include "core/SaveStore.h"
#include "game/meta/GiftReward.h"
#include "meta_test_env.h"

namespace {

std::unique_ptr<cMail> gift(int time, int status, const std::string& reward = R"({"coin":50})",
                            const std::string& id = "") {
    return std::make_unique<cMail>(cMail::TYPE_GIFT, "A gift for you", time, status, reward, id);
}
std::unique_ptr<cMail> message(int time, int status, const std::string& content = "Hello there") {
    return std::make_unique<cMail>(cMail::TYPE_MESSAGE, content, time, status, "");
}

}  // namespace

class MailBox : public MetaTest {
  protected:
    cMailBox* box() { return cMailBox::GetInstance(); }
    std::string upload() {
        box()->uploadMailBox();
        return box()->lastUpload();
    }
};

TEST_F(MailBox, AnEmptyBoxHasNothingNewAndUploadsAnEmptyArray) {
    EXPECT_EQ(box()->size(), 0);
    EXPECT_EQ(box()->sizeWithoutGiftUnread(), 0);
    EXPECT_FALSE(box()->isHaveNewMail());
    EXPECT_EQ(box()->getMail(0), nullptr);
    EXPECT_EQ(box()->getMail(-1), nullptr);
    EXPECT_EQ(upload(), "[]");
}

TEST_F(MailBox, CountsAndUploadsEveryMailButTheClaimedGifts) {
    box()->addMail(gift(100, 0));
    box()->addMail(gift(200, 1));
    box()->addMail(message(300, 0));
    EXPECT_EQ(box()->size(), 3);
    EXPECT_EQ(box()->sizeWithoutGiftUnread(), 2);
    EXPECT_TRUE(box()->isHaveNewMail());
    EXPECT_EQ(upload(), R"([{"time":200,"status":1},{"time":300,"status":0}])");
    EXPECT_EQ(box()->getMail(2)->getTime(), 300);
    EXPECT_EQ(box()->getMail(3), nullptr);

    EXPECT_TRUE(box()->claimGift(1));
    EXPECT_FALSE(box()->isHaveNewMail()) << "a read message is not new";
    EXPECT_EQ(box()->sizeWithoutGiftUnread(), 1);
    EXPECT_EQ(upload(), R"([{"time":300,"status":0}])");
}

TEST_F(MailBox, AGiftPaysOnceEvenWhenItIsSentAgainAfterARestart) {
    box()->addMail(gift(200, 1, R"({"coin":50})", "g-17"));
    EXPECT_TRUE(box()->claimGift(0));
    EXPECT_FALSE(box()->claimGift(0)) << "a second press";

    box()->addMail(gift(200, 1, R"({"coin":50})", "g-17"));
    EXPECT_FALSE(box()->getMail(1)->isNew()) << "the same gift, sent again in this run, comes in claimed";
    EXPECT_FALSE(box()->claimGift(1));

    cMailBox::destroyInstance();
    restart();
    box()->addMail(gift(200, 1, R"({"coin":50})", "g-17"));
    EXPECT_FALSE(box()->getMail(0)->isNew()) << "and in the next run";
    EXPECT_EQ(box()->sizeWithoutGiftUnread(), 0);
    EXPECT_FALSE(box()->claimGift(0));

    box()->addMail(gift(201, 1, R"({"coin":50})", "g-17"));
    box()->addMail(gift(200, 1, R"({"coin":50})", "g-18"));
    box()->addMail(gift(200, 1, R"({"coin":50})"));
    EXPECT_TRUE(box()->claimGift(1)) << "another time";
    EXPECT_TRUE(box()->claimGift(2)) << "another id";
    EXPECT_TRUE(box()->claimGift(3)) << "no id";
}

TEST_F(MailBox, OnlyAGiftCanBeClaimed) {
    box()->addMail(message(5, 1));
    EXPECT_FALSE(box()->claimGift(0));
    EXPECT_FALSE(box()->claimGift(1));
    EXPECT_FALSE(box()->claimGift(-1));
    EXPECT_TRUE(box()->getMail(0)->isNew());
}

TEST_F(MailBox, MailFromTheServerIsTakenWithCare) {
    cMail odd(cMail::TYPE_GIFT, "x", 1, 7, "{}");
    EXPECT_EQ(odd.getStatus(), 1) << "a status other than 0 is new";
    cMail negative(cMail::TYPE_MESSAGE, "x", 1, -1, "");
    EXPECT_EQ(negative.getStatus(), 1);

    // 4095 bytes of "a", then a two-byte character that would end past the cap.
    const std::string longText = std::string(cMail::MAX_CONTENT_BYTES - 1, 'a') + "\xc3\xa9" + "tail";
    cMail big(cMail::TYPE_MESSAGE, longText, 1, 1, "");
    EXPECT_EQ(big.getContent(), std::string(cMail::MAX_CONTENT_BYTES - 1, 'a'));
    EXPECT_TRUE(logs.contains("is cut"));

    cMail sneaky(cMail::TYPE_GIFT, "x", 9, 1, "{}", "a,b@c");
    EXPECT_EQ(sneaky.getId(), "");
    EXPECT_EQ(sneaky.claimKey(), "@9");
}

struct TitleCase {
    const char* content;
    const char* title;
};
void PrintTo(const TitleCase& c, std::ostream* os) {
    *os << '"' << c.content << '"';
}

class MailTitle : public ::testing::TestWithParam<TitleCase> {};

TEST_P(MailTitle, IsTheFirstFourWordsAndAnEllipsis) {
    EXPECT_EQ(cMail(cMail::TYPE_MESSAGE, GetParam().content, 0, 1, "").getTitle(), GetParam().title);
}

INSTANTIATE_TEST_SUITE_P(Contents, MailTitle,
                         ::testing::Values(TitleCase{"Thanks for playing", "Thanks for playing ..."},
                                           TitleCase{"Your weekly gift is here today",
                                                     "Your weekly gift is ..."},
                                           TitleCase{"one two three four", "one two three four ..."},
                                           TitleCase{"Welcome!", "Welcome! ..."}, TitleCase{"", " ..."}));

// --- the reward -------------------------------------------------------------------

struct RewardCase {
    const char* why;
    const char* text;
    bool read;
    int coins;
    int bolt;  // item 2
    int hoaMai;
};
void PrintTo(const RewardCase& c, std::ostream* os) {
    *os << c.why;
}

class Reward : public ::testing::TestWithParam<RewardCase> {};

TEST_P(Reward, GrantsOnlyWhatIsAnIntegerWithinTheGiftsLimits) {
    const RewardCase& c = GetParam();
    engine::LogCapture logs;
    GiftReward reward;
    EXPECT_EQ(GiftReward::read(c.text, reward), c.read);
    EXPECT_EQ(reward.coins, c.coins);
    EXPECT_EQ(reward.items[2], c.bolt);
    EXPECT_EQ(reward.giftPlants, c.hoaMai);
    EXPECT_EQ(reward.items[4], 0) << "no member grants brains";
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Reward,
    ::testing::Values(
        RewardCase{"every member", R"({"coin":500,"bolt":2,"hoaMai":3,"light":1})", true, 500, 2, 3},
        RewardCase{"missing members are 0", R"({"bolt":1})", true, 0, 1, 0},
        RewardCase{"0 and negatives grant nothing", R"({"coin":-500,"bolt":0})", true, 0, 0, 0},
        RewardCase{"a fraction is no integer", R"({"coin":2.5,"bolt":1})", true, 0, 1, 0},
        RewardCase{"a number as text is no integer", R"({"coin":"100"})", true, 0, 0, 0},
        RewardCase{"past the int range", R"({"coin":5000000000})", true, 0, 0, 0},
        RewardCase{"above one gift's most", R"({"coin":1000001,"bolt":1001})", true, 0, 0, 0},
        RewardCase{"at one gift's most", R"({"coin":1000000,"bolt":1000})", true, 1000000, 1000, 0},
        RewardCase{"a bool", R"({"coin":true})", true, 0, 0, 0},
        RewardCase{"other members are ignored", R"({"brain":5,"gems":9,"coin":1})", true, 1, 0, 0},
        RewardCase{"an array root", R"([{"coin":1}])", false, 0, 0, 0},
        RewardCase{"a number root", "42", false, 0, 0, 0}, RewardCase{"not JSON", "coin=500", false, 0, 0, 0},
        RewardCase{"empty", "", false, 0, 0, 0}));

class RewardGrant : public MetaTest {};

TEST_F(RewardGrant, AddsToTheBalancesUpToTheirCeilingsAndSavesThem) {
    m_currentCoin = GiftReward::COIN_CEILING - 5;
    m_items_number[2] = GiftReward::COUNT_CEILING;
    m_items_number[0] = 3;
    m_number_hoaMai = 0;
    ASSERT_TRUE(grantGiftReward(R"({"coin":100,"bolt":1,"light":4,"hoaMai":2})"));
    EXPECT_EQ(m_currentCoin, GiftReward::COIN_CEILING);
    EXPECT_EQ(m_items_number[2], GiftReward::COUNT_CEILING);
    EXPECT_EQ(m_items_number[0], 7);
    EXPECT_EQ(m_number_hoaMai, 2);
    EXPECT_EQ(store().getInt("highscore", -1), GiftReward::COIN_CEILING);
    EXPECT_EQ(store().getInt("itemNumber0", -1), 7);
    EXPECT_EQ(store().getInt("numberHoaMai", -1), 2);

    // A balance already past the ceiling is left, not lowered or wrapped.
    m_currentCoin = INT_MAX;
    ASSERT_TRUE(grantGiftReward(R"({"coin":1000000})"));
    EXPECT_EQ(m_currentCoin, INT_MAX);
}

TEST_F(RewardGrant, TextThatIsNoObjectGrantsAndSavesNothing) {
    m_currentCoin = 10;
    EXPECT_FALSE(grantGiftReward("[1,2]"));
    EXPECT_EQ(m_currentCoin, 10);
    EXPECT_FALSE(store().has("highscore"));
    EXPECT_FALSE(store().has("itemNumber0"));
}

TEST(RewardText, NestedAMillionDeepIsNoRewardAndNoCrash) {
    engine::LogCapture logs;
    GiftReward reward;
    EXPECT_FALSE(GiftReward::read(std::string(1'000'000, '['), reward));
    EXPECT_FALSE(GiftReward::read("{\"coin\":" + std::string(1'000'000, '[') + "}", reward));
    const std::string deep = std::string(500'000, '[') + std::string(500'000, ']');
    EXPECT_TRUE(GiftReward::read("{\"gems\":" + deep + ",\"coin\":9}", reward)) << "well formed, however deep";
    EXPECT_EQ(reward.coins, 9);
}
