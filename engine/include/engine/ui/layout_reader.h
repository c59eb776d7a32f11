#pragma once
// Reads UI layout files (our JSON schema, docs/assets.md): a widget
// tree and its named timelines.
//
// Every load makes a new, independent instance whose timelines are
// registered with the TimelineManager under the file's name and the new root.
// A missing or malformed file gives one error line naming the file and what
// is wrong, and an empty result; nothing is half-loaded.

#include <cstddef>
#include <string>

#include "engine/ui/loaded_layout.h"

namespace engine {

class LayoutReader {
  public:
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxWidgets = 20000;
    static constexpr std::size_t kMaxTimelines = 1000;
    static constexpr std::size_t kMaxTracks = 20000;
    static constexpr std::size_t kMaxKeys = 200000;
    static constexpr int kMaxFrame = 1000000;

    // `path` goes through FileUtils, e.g. "publish/dlgLose.ExportJson".
    static LoadedLayout load(const std::string& path);
    // The root alone (autoreleased), or null.
    static Widget* loadWidget(const std::string& path);
    // The same from text in memory; `fileName` names the instance.
    static LoadedLayout loadFromMemory(const char* data, std::size_t size, const std::string& fileName);

    // Parses without logging and without registering the timelines; on
    // failure `error` says what is wrong. Sprite sheets the file lists are
    // loaded only when `loadSheets` is set.
    static LoadedLayout parse(const char* data, std::size_t size, const std::string& fileName,
                              std::string& error, bool loadSheets = true);
    // Registers a parsed instance's timelines (what load does after parse).
    static void registerTimelines(const LoadedLayout& layout);

    // The "type" string at the top of a JSON text ("layout", "scene",
    // "skeleton", ...), empty when there is none. Tools use it to tell files apart.
    static std::string documentType(const char* data, std::size_t size);
};

}  // namespace engine
