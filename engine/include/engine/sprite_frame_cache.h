#pragma once
// The table of named sprite frames, filled from sprite sheet
// descriptions (XML property lists; the format is described in
// docs/assets.md). A sheet is loaded whole or not at all: a missing or
// malformed file adds nothing, logs one error line and reports false.

#include <cstddef>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/sprite_frame.h"

namespace engine {

// What one sheet file describes.
struct SpriteSheet {
    std::string textureFile;  // relative to the search paths, like the sheet's own name
    Size textureSize;         // (0, 0) when the sheet does not say
    std::vector<std::pair<std::string, SpriteFrame>> frames;  // in file order
};

class SpriteFrameCache {
  public:
    // The running runtime's.
    static SpriteFrameCache& instance();

    // Reads the sheet through FileUtils. Loading a sheet that is already
    // loaded does nothing and succeeds.
    bool addFramesFromFile(const std::string& plist);
    // The same for a sheet already in memory; `plist` names it and locates its texture.
    bool addFramesFromData(const std::string& plist, const char* data, std::size_t size);
    // A frame made by code (generated art, tests); replaces one of the same name.
    void addFrame(const std::string& name, const SpriteFrame& frame);

    // Null when unknown. The pointer is valid until the frame is removed:
    // keep a copy, as Sprite does, to outlive that.
    const SpriteFrame* frame(const std::string& name) const;
    // Like frame(), but an unknown name writes one error line (once per name
    // until clear()), for callers that show a placeholder instead.
    const SpriteFrame* frameOrReport(const std::string& name);
    bool hasFrame(const std::string& name) const { return frame(name) != nullptr; }
    std::size_t frameCount() const { return frames_.size(); }
    bool isSheetLoaded(const std::string& plist) const { return sheets_.count(plist) > 0; }

    // Removes the frames that sheet added (not those another sheet or code replaced since).
    void removeFramesFromFile(const std::string& plist);
    void removeFrame(const std::string& name);
    void clear();

    // Parses a sheet without touching any cache. On failure returns nullopt
    // and, when `error` is given, says what is wrong (no log line).
    static std::optional<SpriteSheet> parseSheet(const char* data, std::size_t size, const std::string& plist,
                                                 std::string* error = nullptr);
    // The texture a sheet uses when it names none: its sibling ".png".
    static std::string defaultTextureFile(const std::string& plist);

  private:
    std::unordered_map<std::string, SpriteFrame> frames_;
    std::unordered_set<std::string> sheets_;
    std::unordered_set<std::string> reportedMissing_;
};

}  // namespace engine
