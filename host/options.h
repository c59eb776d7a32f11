#pragma once
// What `lawn` was asked to do. Every number is taken whole and in range, and
// every path must name something: anything else is refused before the game
// starts, with one line saying which option and what it takes.

#include <cstdint>
#include <string>

// A year of play at 60 frames a second: the most frames a run (or a script) counts.
constexpr uint64_t kMaxFrames = 60ull * 60 * 60 * 24 * 365;
// The last millisecond of the year 9999: the latest start a replayable clock takes.
constexpr uint64_t kMaxClockMs = 253402300799999ull;

struct Options {
    bool headless = false;
    int64_t frames = -1;  // -1: until the window closes (headless: a default)
    bool trace = false;
    bool verbose = false;
    std::string dataDir;
    std::string assetsDir;
    uint64_t seed = 1;
    int width = 800;
    int height = 480;
    int64_t clockStartMs = 0;
    bool help = false;
    // Pictures of what is shown.
    std::string snapshotFile;   // the last frame
    int64_t snapshotEvery = 0;  // every K-th frame into snapshotDir (0: none)
    std::string snapshotDir;
    std::string windowSnapshotFile;  // the window as the display server shows it, after the last frame
    bool sound = true;               // the window plays sound
    // Input fed at given frames, and input written down as it is fed.
    std::string scriptFile;
    std::string recordFile;
    std::string socialFile;  // the social-network account to sign in with (docs/social-fixture.md)
    int level = 0;           // a classic level to enter after the logo (0: the main menu)
    int endlessLevel = 0;    // an endless level to enter after the logo (0: none)
    int puzzle = 0;          // a puzzle level to enter after the logo (0: none)
    std::string screen;      // a named screen to enter after the logo ("": the main menu)
};

// The classic levels --level takes.
constexpr uint64_t kFirstLevel = 1;
constexpr uint64_t kLastLevel = 30;
// The endless levels --endless takes: past the sheet's six they replay, as far as a save holds.
constexpr uint64_t kFirstEndlessLevel = 1;
constexpr uint64_t kLastEndlessLevel = 1000000;
// The puzzle levels --puzzle takes.
constexpr uint64_t kFirstPuzzle = 1;
constexpr uint64_t kLastPuzzle = 30;

// Reads `text` as a whole decimal number from `min` to `max`: digits only, so
// a sign, a space, a fraction, trailing junk or too many digits is refused.
bool parseWholeNumber(const std::string& text, uint64_t min, uint64_t max, uint64_t& out);
// A value as a refusal line shows it: in quotes, cut short, control bytes escaped.
std::string quotedForMessage(const std::string& text);

// The command that replays, headless, a run recorded into `recording` with
// these arguments: the options that shape the run (level, seed, clock, size,
// social account and the like) as they were given, a fresh save folder, and
// none of the window's or the pictures' own options.
std::string replayCommand(int argc, char** argv, const std::string& recording);

// Parses argv; on a bad argument fills `error` (one line) and returns false.
bool parseOptions(int argc, char** argv, Options& out, std::string& error);
const char* usageText();
