#pragma once
// Scripted input: touches, back-key presses and trips to the background, each
// at the frame it is delivered in. One text format, read by --script and
// written by --record (docs/scripts.md):
//
//   # a comment; blank lines are skipped
//   <frame> touch began|moved|ended|cancelled <id> <x> <y>
//   <frame> tap <widget name>
//   <frame> back pressed|released
//   <frame> background
//   <frame> foreground
//   <frame> end
//
// Frames count the host's frames from 1: an event at frame N is handed to the
// game just before its N-th frame, so the game sees it during that frame.
// Points are in the game's design space (800x480, origin bottom-left)
// whatever the frame size. `end` closes a recording: the frame it stopped after.
//
// A script is outside data: a file that breaks any rule below is refused
// whole, naming its line and the reason, and nothing of it is played.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// Touch ids run from 0 to this (ten fingers).
constexpr int kMaxScriptTouchId = 9;
constexpr std::size_t kMaxScriptLineBytes = 256;
constexpr std::size_t kMaxScriptEvents = 1000000;
constexpr std::size_t kMaxScriptFileBytes = 64u << 20;

enum class ScriptAction { Touch, Tap, Back, Background, Foreground };

struct ScriptEvent {
    uint64_t frame = 0;
    ScriptAction action = ScriptAction::Touch;
    int phase = 0;  // Touch: LAWN_TOUCH_BEGAN ... LAWN_TOUCH_CANCELLED; Back: 1 pressed, 0 released
    int touchId = 0;
    float x = 0.f;  // design point, for touches
    float y = 0.f;
    std::string widget = {};  // Tap: the name of the widget to tap the centre of
    uint64_t line = 0;   // the script line it came from (0: not from a file)
};

struct Script {
    std::vector<ScriptEvent> events;   // in frame order
    std::optional<uint64_t> endFrame;  // what an `end` line says
};

// Reads a script from text; `name` is what error lines call it. On a broken
// line fills `error` with "name:line: reason" and returns false.
bool parseScript(const std::string& text, const std::string& name, Script& out, std::string& error);
// The same from a file.
bool readScriptFile(const std::string& path, Script& out, std::string& error);

// The line (without its newline) that reads back as `event`.
std::string scriptLine(const ScriptEvent& event);
std::string scriptEndLine(uint64_t frame);
