#pragma once
// What the art tests share: the generated resource folder as the only search
// path, a fresh engine per test, and listings of the files made there.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "engine/anim/armature_data_manager.h"
#include "engine/bitmap_font_cache.h"
#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

namespace art_test {

namespace fs = std::filesystem;

// A movement's loop setting as a rule wants it.
enum class Loop { Yes, No, Any };

inline std::string resDir() {
    return LAWN_RES_DIR;
}

// Files under res/ with one of the extensions, relative to res/, sorted.
inline std::vector<std::string> generatedFiles(const std::vector<std::string>& extensions) {
    std::vector<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(resDir(), ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        if (!it->is_regular_file()) continue;
        const std::string ext = it->path().extension().string();
        if (std::find(extensions.begin(), extensions.end(), ext) != extensions.end())
            out.push_back(fs::relative(it->path(), resDir()).generic_string());
    }
    std::sort(out.begin(), out.end());
    return out;
}

inline std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

inline bool existsInRes(const std::string& relative) {
    std::error_code ec;
    return fs::is_regular_file(fs::path(resDir()) / relative, ec);
}

class ArtTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(fs::is_directory(resDir())) << "no generated resources at " << resDir();
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(resDir());
        files.setSearchPaths({resDir()});
    }

    // The skeleton of publish/<anim>.ExportJson, loaded; null when it does not load.
    std::shared_ptr<const engine::ArmatureData> loadArmature(const std::string& anim) {
        auto& manager = engine::ArmatureDataManager::instance();
        if (!manager.addArmatureFile("publish/" + anim + ".ExportJson")) return nullptr;
        return manager.armatureData(anim);
    }

    // Error lines written so far, for failure messages.
    std::string errorLines() const {
        std::string s;
        for (const auto& r : logs.records())
            if (r.level == engine::LogLevel::Error) s += "  " + r.tag + ": " + r.message + "\n";
        return s;
    }

    engine::LogCapture logs;
    engine::Runtime runtime;
};

}  // namespace art_test
