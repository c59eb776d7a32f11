#pragma once
// The cross-promotion on the game's own assets (the build tree's res/) with a
// folder of the test's own ahead of them in the search paths, where a test
// writes the configuration it needs. Host calls go to the desktop host's
// simulated Java side, which notes each one. Time is the dialog fixture's
// manual clock, moved with the frames: frame n is at n / 60 seconds.

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "dialog_test_env.h"
#include "engine/file_utils.h"
#include "engine/texture_cache.h"
#include "simulated_host.h"

class PromotionTest : public DialogTest {
  protected:
    void SetUp() override {
        host_ = std::make_unique<SimulatedHost>(runtime());
        realAssetsFirst_ = true;
        DialogTest::SetUp();
        engine::FileUtils& files = engine::FileUtils::instance();
        std::vector<std::string> paths = files.searchPaths();
        paths.insert(paths.begin(), own.path());
        files.setSearchPaths(paths);
        start_ = clock->nowMillis();
    }
    void TearDown() override {
        DialogTest::TearDown();
        host_.reset();
    }

    // Writes one file of the test's own folder ("uiIGPTop/IGPOfflineConfig_Android.xml").
    void writeAsset(const std::string& name, const std::string& text) {
        const std::string path = own.file(name);
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        writeAll(path, text);
        engine::FileUtils::instance().purgeCachedEntries();
    }

    // Runs frames until `seconds` after the clock's start, the clock moving with them.
    void runUntil(double seconds) {
        const int target = static_cast<int>(std::lround(seconds * 60));
        while (frame_ < target) {
            ++frame_;
            clock->set(start_ + static_cast<int64_t>(std::llround(frame_ * 1000.0 / 60.0)));
            tick();
        }
    }
    // Starts the frame count again from the clock's present.
    void restartTime() {
        start_ = clock->nowMillis();
        frame_ = 0;
    }

    // The calls the simulated host answered since the last take whose text starts with prefix.
    std::vector<std::string> hostCalls(const std::string& prefix = "AndroidManager.openUrl") {
        std::vector<std::string> out;
        for (const std::string& c : host_->takeCalls())
            if (c.rfind(prefix, 0) == 0) out.push_back(c);
        return out;
    }

    TempDir own;

  private:
    std::unique_ptr<SimulatedHost> host_;
    int64_t start_ = 0;
    int frame_ = 0;
};
