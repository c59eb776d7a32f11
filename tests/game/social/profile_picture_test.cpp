// Profile pictures: a file per user in their own folder of the writable
// directory, named by the user id, which comes from the host and so must be
// a plain id before it becomes part of a path.

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>

#include "social/FacebookManager.h"
#include "social/SocialIds.h"
#include "social_test_env.h"

namespace {

// One id with its expected verdict. The safe flag does more than check isSafeSocialId: it also
// picks which branch of the test runs, so a wrong flag changes what is expected of the host calls
// and the path as well.
struct IdCase {
    const char* why;
    std::string id;
    bool safe;
};

// GoogleTest finds this overload by argument-dependent lookup, so it must stay in the namespace of
// IdCase. A failing case is then reported by its reason.
void PrintTo(const IdCase& c, std::ostream* out) {
    *out << c.why;
}

// Lengths 64 and 65 sit on either side of the limit. The NUL case passes the length 5 because a
// string built from the bare literal would stop at the NUL and become "12", a plain id. Its
// literal is split because "\034" would be read as one octal escape.
const IdCase kIds[] = {
    {"a network's numeric id", "100000000000002", true},
    {"letters, digits and underscores", "Ab_09", true},
    {"the longest id taken", std::string(64, '7'), true},
    {"one more character", std::string(65, '7'), false},
    {"empty", "", false},
    {"a climb out of the folder", "../../save", false},
    {"a folder", "a/b", false},
    {"an absolute path", "/etc/passwd", false},
    {"a dot", "a.jpg", false},
    {"a space", "a b", false},
    {"a NUL inside",
     std::string("12\0"
                 "34",
                 5),
     false},
    {"a line break", "12\n", false},
    {"a key delimiter", "12,13", false},
    {"letters outside ASCII", "\xC3\xA9t\xC3\xA9", false},
};

}  // namespace

class PictureIds : public SocialTest, public ::testing::WithParamInterface<IdCase> {};

TEST_P(PictureIds, OnlyAPlainIdNamesAFileOrIsAskedFor) {
    const IdCase& c = GetParam();
    host.install();
    FacebookManager* fb = FacebookManager::getInstance();
    EXPECT_EQ(isSafeSocialId(c.id), c.safe);
    // A miss returns an empty path at once. The flag true also starts a download, so the host's
    // call log is checked next.
    EXPECT_EQ(fb->GetUserProfilePicture(c.id, true), "");
    const auto asked = host.callsTo("FacebookManager.GetUserProfilePictureAsync(");
    if (c.safe) {
        ASSERT_EQ(asked.size(), 1u);
        // The leading 0 is the number the waiting completion is filed under; the host hands it
        // back with its answer.
        EXPECT_EQ(asked[0], "FacebookManager.GetUserProfilePictureAsync(0, \"" + c.id + "\")");
        EXPECT_EQ(profilePicturePath(c.id), data.path() + "/avatars/" + c.id + ".jpg");
    } else {
        EXPECT_TRUE(asked.empty());
        EXPECT_EQ(profilePicturePath(c.id), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Social, PictureIds, ::testing::ValuesIn(kIds));

class Pictures : public SocialTest {};

TEST_F(Pictures, ACachedPictureIsFoundAndAMissingOneIsAskedForOncePerRun) {
    host.install();
    FacebookManager* fb = FacebookManager::getInstance();
    // With false the lookup reports a miss without asking the host.
    EXPECT_EQ(fb->GetUserProfilePicture("11", false), "");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(fb->GetUserProfilePicture("11", true), "");
    // The first download is still unanswered here, so this repeated miss must not start another.
    EXPECT_EQ(fb->GetUserProfilePicture("11", true), "");
    EXPECT_EQ(host.callsTo("FacebookManager.GetUserProfilePictureAsync(").size(), 1u);
    // The host writes the file into the folder the game made for it, then answers.
    ASSERT_TRUE(std::filesystem::is_directory(data.path() + "/avatars"));
    writeAll(data.path() + "/avatars/11.jpg", "jpeg bytes");
    // The answer text is not used as a path: the next lookup succeeds because 11.jpg now exists in
    // the folder.
    FacebookManagerNatives::executeStringCallback(0, "done");
    EXPECT_EQ(fb->GetUserProfilePicture("11", false), data.path() + "/avatars/11.jpg");
    // A file of the same name outside the folder is not a picture.
    writeAll(data.path() + "/12.jpg", "jpeg bytes");
    EXPECT_EQ(fb->GetUserProfilePicture("12", false), "");
}

TEST_F(Pictures, ADownloadsCompletionHearsItsUserAndTheAnswerOnce) {
    host.install();
    std::vector<std::string> heard;
    FacebookManager::getInstance()->GetUserProfilePictureAsync(
        "11", [&](const std::string& id, const std::string& answer) { heard.push_back(id + " " + answer); });
    FacebookManagerNatives::executeStringCallback(0, "ok");
    // The first answer used up number 0, so this one finds no completion to run.
    FacebookManagerNatives::executeStringCallback(0, "again");
    EXPECT_EQ(heard, (std::vector<std::string>{"11 ok"}));
}

TEST_F(Pictures, TheHostsUserIdIsTakenOnlyWhenPlain) {
    host.install();
    host.signedIn = true;
    host.userId = "../../save";
    EXPECT_EQ(FacebookManager::getInstance()->GetUserID(), "");
    EXPECT_TRUE(logs.contains("user id is not a plain id"));
    // The refused id is not remembered: the next call asks again and takes the plain one.
    host.userId = "100000000000001";
    EXPECT_EQ(FacebookManager::getInstance()->GetUserID(), "100000000000001");
}

TEST_F(Pictures, ADownloadTheHostCannotStartIsFreedWhenItsNumberIsUsedAgain) {
    host.install({"FacebookManager.GetUserProfilePictureAsync"});
    // The use count shows whether the stored completion is alive: one for this variable and one
    // for the copy captured by the lambda.
    auto held = std::make_shared<int>(0);
    FacebookManager::getInstance()->GetUserProfilePictureAsync(
        "11", [held](const std::string&, const std::string&) { ++*held; });
    EXPECT_TRUE(
        logs.contains("Failed to find static method id of "
                      "com.vantrelix.tools.FacebookManager.GetUserProfilePictureAsync()"));
    EXPECT_EQ(held.use_count(), 2);  // waiting under number 0
    // The failed start did not use up number 0, so this unrelated request takes it and pushes out
    // the stuck completion.
    FacebookManager::getInstance()->GetCurrentUserName([](const std::string&) {});
    EXPECT_EQ(held.use_count(), 1);  // replaced: the download and its completion are gone
    EXPECT_EQ(*held, 0);
}
