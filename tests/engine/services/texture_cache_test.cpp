/*
 * Checks the cache against real files in a temporary directory: a loaded image is kept and shared,
 * a failure is remembered until it is removed, and entries that nobody else holds can be dropped.
 * The fixture points the FileUtils singleton at that directory, so plain names resolve there.
 * Files are deleted or created between calls to tell a cached answer from a fresh read.
 */
#include "engine/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "temp_dir.h"

using engine::FileUtils;
using engine::Image;
using engine::LogCapture;
using engine::TextureCache;

namespace {

class TextureCacheTest : public ::testing::Test {
  protected:
    TextureCacheTest() {
        FileUtils::instance().setSearchPaths({dir.path()});
        FileUtils::instance().setWritableDirectory(dir.path());
    }

    void writeImage(const std::string& name) {
        // Four RGBA pixels make 16 bytes. A failed ASSERT leaves just this helper; the calling
        // test goes on.
        ASSERT_TRUE(Image(2, 2, std::vector<uint8_t>(16, 200)).writePng(dir.file(name)));
    }

    // Declared first, so it is set up before the cache and destroyed after it.
    engine::Runtime runtime;
    enginetest::TempDir dir;
    TextureCache cache;
};

TEST_F(TextureCacheTest, LoadDecodesOnceAndSharesTheImage) {
    std::filesystem::create_directories(dir.file("publish"));
    writeImage("publish/crater0.png");
    auto first = cache.load("publish/crater0.png");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->width(), 2);
    EXPECT_TRUE(cache.has("publish/crater0.png"));
    // With the file gone, the next load can succeed only from memory.
    std::filesystem::remove(dir.file("publish/crater0.png"));
    EXPECT_EQ(cache.load("publish/crater0.png"), first) << "served from the cache";
    EXPECT_EQ(cache.get("publish/crater0.png"), first);
}

TEST_F(TextureCacheTest, AFileThatFailsLogsOnceUntilForgotten) {
    enginetest::writeAll(dir.file("broken.png"), "not a png at all");
    for (const std::string name : {"missing.png", "broken.png"}) {
        SCOPED_TRACE(name);
        LogCapture log;
        for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(cache.load(name), nullptr);
        EXPECT_EQ(log.errors(), 1u);
        EXPECT_EQ(log.count(name, "texture"), 1u);
        EXPECT_TRUE(cache.hasFailed(name));
        EXPECT_FALSE(cache.has(name));
    }
    // The file shows up (say, a download finished); forgetting the failure lets it load.
    writeImage("missing.png");
    // The file is valid by now, but the remembered failure still answers.
    EXPECT_EQ(cache.load("missing.png"), nullptr);
    cache.remove("missing.png");
    EXPECT_TRUE(cache.load("missing.png"));
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsWhatSomebodyStillHolds) {
    auto held = std::make_shared<Image>(1, 1, std::vector<uint8_t>{1, 2, 3, 4});
    cache.add("held", held);
    cache.add("loose", std::make_shared<Image>(1, 1, std::vector<uint8_t>{5, 6, 7, 8}));
    writeImage("file.png");
    // The returned pointer is dropped at once, which leaves the cache as sole owner, as with
    // "loose". Those two make up the count of 2 below.
    cache.load("file.png");
    EXPECT_EQ(cache.removeUnused(), 2u);
    EXPECT_TRUE(cache.has("held"));
    EXPECT_FALSE(cache.has("loose"));
    EXPECT_FALSE(cache.has("file.png"));
    // Gives up the last outside reference, so the next sweep can take the entry.
    held.reset();
    EXPECT_EQ(cache.removeUnused(), 1u);
    EXPECT_EQ(cache.size(), 0u);
}

TEST_F(TextureCacheTest, AddReplacesAndRefusesNull) {
    auto a = std::make_shared<Image>(1, 1, std::vector<uint8_t>{1, 1, 1, 1});
    auto b = std::make_shared<Image>(1, 1, std::vector<uint8_t>{2, 2, 2, 2});
    EXPECT_TRUE(cache.add("promo", a));
    EXPECT_TRUE(cache.add("promo", b));
    EXPECT_EQ(cache.get("promo"), b);
    LogCapture log;
    // A refused null must not disturb the entry already there: b stays.
    EXPECT_FALSE(cache.add("promo", nullptr));
    EXPECT_EQ(log.errors(), 1u);
    EXPECT_EQ(cache.get("promo"), b);
    cache.remove("promo");
    EXPECT_EQ(cache.get("promo"), nullptr);
    cache.add("x", a);
    cache.clear();
    EXPECT_EQ(cache.size(), 0u);
}

}  // namespace
