#include <gtest/gtest.h>

#include <ostream>

#include "engine/log.h"
#include "social/cAutoUpdate.h"

namespace {

struct VersionCase {
    const char* first;
    const char* second;
    bool older;  // first is older than second
    const char* why;
};
void PrintTo(const VersionCase& c, std::ostream* os) {
    *os << c.first << " vs " << c.second << " (" << c.why << ")";
}

class VersionCheck : public ::testing::TestWithParam<VersionCase> {};

TEST_P(VersionCheck, TellsWhetherTheFirstVersionIsOlder) {
    const VersionCase& c = GetParam();
    EXPECT_EQ(cAutoUpdate::checkVersion(c.first, c.second), c.older);
}

INSTANTIATE_TEST_SUITE_P(
    Versions, VersionCheck,
    ::testing::Values(VersionCase{"1.0.1.0", "1.0.1.0", false, "equal"},
                      VersionCase{"1.0.1.0", "2.0.1.0", true, "newer first part"},
                      VersionCase{"2.0.1.0", "1.9.9.9", false, "older first part"},
                      VersionCase{"1.0.1.0", "1.1.0.0", true, "newer second part"},
                      VersionCase{"1.2.1.0", "1.1.9.9", false, "older second part"},
                      VersionCase{"1.0.1.0", "1.0.2.0", true, "newer third part"},
                      VersionCase{"1.0.1.0", "1.0.0.9", false, "older third part"},
                      VersionCase{"1.0.1.0", "1.0.1.1", true, "newer fourth part"},
                      VersionCase{"1.0.1.1", "1.0.1.0", false, "older fourth part"},
                      VersionCase{"1.2.3", "1.2.10", true, "three parts, compared as numbers"},
                      VersionCase{"1.2.10", "1.2.3", false, "three parts, older"},
                      VersionCase{"1.2.3", "1.2.3", false, "three parts, equal"},
                      VersionCase{"1.2.3", "1.2.3.9", false, "only the first's count of parts counts"},
                      VersionCase{"1.2", "0.0.0", true, "two parts: always older"},
                      VersionCase{"1.2.3.4.5", "1.0", true, "five parts: always older"},
                      VersionCase{"1.0.1.0", "2.0", true, "the first part already differs"},
                      VersionCase{"1.0.1.0", "1.0", false, "missing parts read as 0: 1.0 is 1.0.0.0"},
                      VersionCase{"1.0.0.0", "1", false, "missing parts read as 0: equal"},
                      VersionCase{"1.0.1.0", "", false, "an empty version reads as 0.0.0.0"},
                      VersionCase{"1.0.1.0", "1.0.x.5", false, "a part with no digits reads 0"},
                      VersionCase{"1.0.1.0", "1.0.2beta.0", true, "leading digits of a part"},
                      VersionCase{"1.0.1.0", "99999999999999999999", true, "a part too long for an int"}));

struct ServerCase {
    const char* serverVersion;
    bool skip;
    bool isNew;
};
void PrintTo(const ServerCase& c, std::ostream* os) {
    *os << "server \"" << c.serverVersion << "\"" << (c.skip ? ", skipped" : "");
}

class NewVersion : public ::testing::TestWithParam<ServerCase> {
  protected:
    void TearDown() override { cAutoUpdate::destroyInstance(); }
};

TEST_P(NewVersion, IsOfferedWhenTheServersVersionIsNewerThanThisBuild) {
    const ServerCase& c = GetParam();
    cAutoUpdate* check = cAutoUpdate::GetInstance();
    check->setServerVersion(c.serverVersion);
    check->setSkip(c.skip);
    EXPECT_EQ(check->isNewVersion(), c.isNew);
}

INSTANTIATE_TEST_SUITE_P(Server, NewVersion,
                         ::testing::Values(ServerCase{"", false, false}, ServerCase{"1.0.2.0", false, true},
                                           ServerCase{"1.0.1.0", false, false}, ServerCase{"1.0.0.9", false, false},
                                           ServerCase{"2.0", false, true}, ServerCase{"1.0.2.0", true, false}));

TEST(VersionCheckSingleton, AFreshCheckOffersNothing) {
    EXPECT_FALSE(cAutoUpdate::GetInstance()->isNewVersion());
    EXPECT_EQ(cAutoUpdate::GetInstance()->getUpdateLink(), "");
    cAutoUpdate::destroyInstance();
}

struct LinkCase {
    const char* link;
    bool kept;
};
void PrintTo(const LinkCase& c, std::ostream* os) {
    *os << '"' << c.link << '"';
}

class UpdateLink : public ::testing::TestWithParam<LinkCase> {
  protected:
    void TearDown() override { cAutoUpdate::destroyInstance(); }
    engine::LogCapture logs;
};

TEST_P(UpdateLink, OnlyAStoreOrHttpsLinkIsKept) {
    const LinkCase& c = GetParam();
    cAutoUpdate* check = cAutoUpdate::GetInstance();
    check->setUpdateLink("market://details?id=earlier");
    check->setUpdateLink(c.link);
    EXPECT_EQ(check->getUpdateLink(), c.kept ? c.link : "");
    EXPECT_EQ(logs.errors(), c.kept ? 0u : 1u);
}

INSTANTIATE_TEST_SUITE_P(Links, UpdateLink,
                         ::testing::Values(LinkCase{"market://details?id=com.example.lawn", true},
                                           LinkCase{"https://example.com/lawn", true},
                                           LinkCase{"http://example.com/lawn", false},
                                           LinkCase{"intent://scan/#Intent;scheme=x;end", false},
                                           LinkCase{"file:///data/data/app/x", false},
                                           LinkCase{"javascript:alert(1)", false},
                                           LinkCase{"HTTPS://example.com", false},
                                           LinkCase{"https://example.com/a b", false}, LinkCase{"https://", false},
                                           LinkCase{"", false}));

}  // namespace
