#pragma once
// The save keys: one row per key the game keeps in the engine's key/value
// store, with the global it binds, the section that writes it, the value a
// first run starts from and the bounds a stored value is held within. The
// save store's bulk save, load, reset and clamping all walk this one table.

#include <cstddef>
#include <cstdint>
#include <string>

// How a key is stored. Times are 64-bit integers kept as doubles.
enum class SaveType { Int, Time, Bool, Text };

// What a stored number outside a key's bounds becomes.
enum class OutOfBounds { Nearest, Default };

// The section of a key that is read at start-up and never written.
constexpr int RMS_NOT_SAVED = -1;

struct SaveKey {
    const char* name = "";
    int section = RMS_NOT_SAVED;
    SaveType type = SaveType::Int;

    // The global the key binds: one of these, by type ...
    int* intGlobal = nullptr;
    int64_t* timeGlobal = nullptr;
    bool* boolGlobal = nullptr;
    std::string* textGlobal = nullptr;
    // ... or the accessors of what keeps the value (the language, the profile,
    // the flag string and the brain record). A key only read has no getter.
    int (*getInt)() = nullptr;
    void (*setInt)(int) = nullptr;
    std::string (*getText)() = nullptr;
    void (*setText)(const std::string&) = nullptr;

    // The first-run value: what a missing key loads as. Bool: 0 or 1.
    int64_t firstRun = 0;
    const char* firstRunText = "";
    // Int and Time: a stored value outside lo..hi is logged and becomes the
    // nearest bound or the first-run value.
    int64_t lo = 0;
    int64_t hi = 0;
    OutOfBounds outside = OutOfBounds::Nearest;
    // Text: the length every stored value has; another one is logged (0: any).
    std::size_t length = 0;

    bool inBulkSave = true;
    // Read after the volumes reach the sound manager, at the end of the load.
    bool readAfterVolumes = false;

    bool isSaved() const { return section != RMS_NOT_SAVED; }
    bool bindsGlobal() const { return intGlobal || timeGlobal || boolGlobal || textGlobal; }
};

// Every key, in the order RMS_Load reads them.
struct SaveKeyTable {
    const SaveKey* first;
    std::size_t count;
    const SaveKey* begin() const { return first; }
    const SaveKey* end() const { return first + count; }
};
// Defined beside the saved globals it binds, in SaveStore.cpp.
SaveKeyTable saveKeys();
