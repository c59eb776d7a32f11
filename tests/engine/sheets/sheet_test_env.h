#pragma once
// A fresh engine for each sheet test, the fixture folder as the resource root,
// and a private writable folder for the PNGs a test generates.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/file_utils.h"
#include "engine/image.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/sprite_frame_cache.h"
#include "engine/texture_cache.h"

class SheetTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Parameterised suites carry a '/' in their names: keep one folder per test.
        std::string leaf =
            std::string(info->test_suite_name()) + "." + info->name() + "." + std::to_string(::getpid());
        for (char& c : leaf)
            if (c == '/') c = '_';
        scratch_ = std::string(LAWN_BINARY_DIR) + "/test-output/sheets/" + leaf;
        std::filesystem::remove_all(scratch_);
        auto& files = engine::FileUtils::instance();
        files.setResourceRoot(LAWN_FIXTURE_DIR);
        ASSERT_TRUE(files.setWritableDirectory(scratch_));
        files.setSearchPaths({LAWN_FIXTURE_DIR, scratch_});
    }

    void TearDown() override { std::filesystem::remove_all(scratch_); }

    // Writes `image` as a PNG under the scratch folder; `name` is then found through the search paths.
    void writePng(const std::string& name, const engine::Image& image) {
        std::filesystem::create_directories(std::filesystem::path(scratch_ + "/" + name).parent_path());
        ASSERT_TRUE(image.writePng(name)) << name;
        engine::FileUtils::instance().purgeCachedEntries();
    }

    // An image filled with one colour (0xRRGGBBAA).
    static engine::Image solid(int w, int h, uint32_t rgba) {
        std::vector<uint8_t> px(static_cast<std::size_t>(w) * h * 4);
        for (std::size_t i = 0; i < px.size(); i += 4) {
            px[i] = static_cast<uint8_t>(rgba >> 24);
            px[i + 1] = static_cast<uint8_t>(rgba >> 16);
            px[i + 2] = static_cast<uint8_t>(rgba >> 8);
            px[i + 3] = static_cast<uint8_t>(rgba);
        }
        return engine::Image(w, h, std::move(px));
    }

    engine::Runtime runtime;
    std::string scratch_;
};
