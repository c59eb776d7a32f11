/*
 * Prefers the build's copy of an asset; the source path is returned without checking it exists.
 */
#include "level_asset.h"

#include <fstream>

namespace leveldata {

std::string levelAsset(const std::string& relative) {
    const std::string built = std::string(LAWN_RES_DIR) + "/" + relative;
    if (std::ifstream(built).good()) return built;
    return std::string(LAWN_SOURCE_DIR) + "/res/" + relative;
}

}  // namespace leveldata
