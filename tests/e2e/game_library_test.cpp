// The host loads the game library through its one exported function, and
// refuses, with one line, a library that is not the game of its version.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>

#include "lawn_api.h"
#include "lawn_program.h"
#include "temp_dir.h"

namespace {

struct RefusedLibrary {
    const char* label;
    const char* library;  // put where the host looks for the game
    std::string reason;   // what the one line says
};

void PrintTo(const RefusedLibrary& c, std::ostream* os) {
    *os << c.label;
}

class RefusedGameLibrary : public ::testing::TestWithParam<RefusedLibrary> {};

}  // namespace

TEST_P(RefusedGameLibrary, IsRefusedWithOneLineBeforeAnythingRuns) {
    const RefusedLibrary& c = GetParam();
    TempDir dir;
    namespace fs = std::filesystem;
    fs::copy_file(LAWN_PROGRAM, dir.file("lawn"));
    fs::permissions(dir.file("lawn"), fs::perms::owner_exec, fs::perm_options::add);
    fs::copy_file(c.library, dir.file("libgame.so"));

    ProgramRun r =
        runCommand(dir.file("lawn") + " --headless --frames 1 --assets " LAWN_BINARY_DIR " --data " +
                   dir.file("data") + " 2>&1");
    EXPECT_EQ(WEXITSTATUS(r.status), 1);
    EXPECT_EQ(r.out, "lawn: cannot load the game library: " + dir.file("libgame.so") + " " + c.reason + "\n");
    EXPECT_FALSE(fs::exists(dir.file("data"))) << "nothing ran";
}

INSTANTIATE_TEST_SUITE_P(
    Libraries, RefusedGameLibrary,
    ::testing::Values(RefusedLibrary{"AnotherVersion", LAWN_GAME_OF_ANOTHER_VERSION,
                                     "does not speak version " + std::to_string(LAWN_API_VERSION) +
                                         " of the game API, the one this host was built for"},
                      RefusedLibrary{"NoEntryPoint", LAWN_NOT_A_GAME_LIBRARY,
                                     "is not a game library (it has no lawn_get_api)"}),
    [](const ::testing::TestParamInfo<RefusedLibrary>& info) { return std::string(info.param.label); });
