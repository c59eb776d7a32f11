// Scene files come from the asset folder. Any bytes give a scene or one error
// line; the layouts a scene names are read from the built assets, so a scene
// that parses brings real layouts (and their timelines) along.

#include <cstddef>
#include <cstdint>

#include "engine/file_utils.h"
#include "engine/ref.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/scene_reader.h"
#include "fuzz_env.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    static const bool assets = [] {
        engine::FileUtils::instance().setResourceRoot(LAWN_RES_DIR);
        return true;
    }();
    (void)assets;
    engine::SceneNode* scene =
        engine::SceneReader::loadFromMemory(reinterpret_cast<const char*>(data), size, "publish/fuzz.json");
    if (scene) (void)scene->boundingBox();
    engine::AutoreleasePool::drain();
    return 0;
}
