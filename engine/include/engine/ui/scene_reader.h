#pragma once
// Reads scene files (our JSON schema, docs/assets.md): a tree of
// tagged nodes whose "GUIComponent" components each load a layout from the
// scene file's folder. The layouts' timelines are registered as if loaded
// directly, so they play by the layout's file name. A missing or malformed
// scene, or a layout in it, gives one error line and null.

#include <cstddef>
#include <string>

namespace engine {

class SceneNode;

class SceneReader {
  public:
    static constexpr std::size_t kMaxFileBytes = 8u << 20;
    static constexpr int kMaxDepth = 64;
    static constexpr std::size_t kMaxNodes = 10000;

    // `path` goes through FileUtils, e.g. "publish/scGamePlay.json". Autoreleased.
    static SceneNode* load(const std::string& path);
    // From memory; layouts are read relative to `path`'s folder.
    static SceneNode* loadFromMemory(const char* data, std::size_t size, const std::string& path);
    // Without logging or registering timelines; `error` says what is wrong.
    static SceneNode* parse(const char* data, std::size_t size, const std::string& path, std::string& error);
};

}  // namespace engine
