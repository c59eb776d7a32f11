// What the game writes to its log never holds the deployment's server key nor
// the player's social identity. A whole run is read: start-up, sign-in with
// friends and requests, the logo's hand-over to the score client and the
// menu after it, with every debug line on. The simulated phone's own trace
// ("D/sim: ..."), a desktop debugging aid standing for the host, is left out.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "lawn_program.h"
#include "temp_dir.h"

namespace fs = std::filesystem;

namespace {

constexpr const char* kServerKey = "5ec7e75e4d1c0ffee0ddba11c0de0a51";

// The built assets, with a deployment file of our own: every entry of the
// build's res/ linked, but config/, which holds our deployment.xml.
void makeAssets(const TempDir& dir) {
    const fs::path res = fs::path(dir.path()) / "res";
    fs::create_directories(res / "config");
    for (const auto& entry : fs::directory_iterator(LAWN_RES_DIR))
        if (entry.path().filename() != "config") fs::create_symlink(entry.path(), res / entry.path().filename());
    std::ifstream in(std::string(LAWN_RES_DIR) + "/config/deployment.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string xml = text.str();
    const std::string zeros(32, '0');
    const std::size_t at = xml.find(zeros);
    ASSERT_NE(at, std::string::npos);
    xml.replace(at, zeros.size(), kServerKey);
    std::ofstream(res / "config/deployment.xml") << xml;
}

std::vector<std::string> gameLines(const std::string& out) {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);)
        if (line.rfind("D/sim:", 0) != 0) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(LogPrivacy, AWholeRunLogsNoServerKeyAndNoSocialIdOrName) {
    TempDir assets, data;
    makeAssets(assets);
    const std::string account = std::string(LAWN_FIXTURE_DIR) + "/social/account.txt";
    ProgramRun r = runCommand(lawnCommand("--headless --verbose --frames 200 --clock 1700000000000 --assets " +
                                          assets.path() + " --data " + data.path() + " --social " + account) +
                              " 2>&1");
    ASSERT_EQ(r.exitCode(), 0) << r.out;
    const std::vector<std::string> lines = gameLines(r.out);
    ASSERT_NE(r.out.find("executeGetFriendsCallback(true, 3 friends"), std::string::npos)
        << "the player signed in and the game got the friends\n" << r.out;
    ASSERT_NE(r.out.find("StateMainMenu"), std::string::npos) << "the run got past the logo\n" << r.out;
    EXPECT_EQ(r.out.find("SERVER_KEY"), std::string::npos) << "no complaint about the key: it was read";

    // What the account file and the deployment hold that is the player's or the deployment's own.
    const std::vector<std::string> secrets = {kServerKey,        "100000000000001", "Robin Gardener",
                                              "100000000000002", "Sam Hollis",      "100000000000003",
                                              "Kim Alder",       "100000000000004", "Lee Marsh",
                                              "7001_",           "7002_",           "7003_"};
    for (const std::string& line : lines)
        for (const std::string& secret : secrets) EXPECT_EQ(line.find(secret), std::string::npos) << line;
}
