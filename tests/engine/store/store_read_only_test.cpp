// A save the player may read but not write (a read-only file, folder or
// medium) is loaded and played with one warning, and left exactly as it was.

#include <gtest/gtest.h>
#include <linux/capability.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <ostream>
#include <string>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "temp_dir.h"

using engine::KeyValueStore;
using engine::LogCapture;
using enginetest::readAll;
using enginetest::TempDir;

namespace {

// While it lives the process obeys file modes as an ordinary user does, even
// as root: the capabilities that bypass them leave the effective set (and
// come back after), so a read-only file is read-only here too.
class ObeyFileModes {
  public:
    ObeyFileModes() {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) return;
        __user_cap_data_struct lowered[2];
        std::memcpy(lowered, saved_, sizeof saved_);
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        lowered_ = ::syscall(SYS_capset, &header_, lowered) == 0;
    }
    ~ObeyFileModes() {
        if (lowered_) ::syscall(SYS_capset, &header_, saved_);
    }
    ObeyFileModes(const ObeyFileModes&) = delete;
    ObeyFileModes& operator=(const ObeyFileModes&) = delete;

  private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool lowered_ = false;
};

struct ReadOnlyCase {
    const char* name;
    bool fileReadOnly;
    bool folderReadOnly;
    bool withLog;  // the save still holds the log of a run that never closed it
};
void PrintTo(const ReadOnlyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadOnlySave : public ::testing::TestWithParam<ReadOnlyCase> {};

// A save holding coins 250 and level 7. With `withLog` the level is only in
// the log beside it, as a run killed after that frame leaves it; otherwise
// closing has moved everything into the file and removed the log.
void writeSave(const std::string& folder, bool withLog) {
    if (!withLog) {
        KeyValueStore store;
        store.open(folder + "/save.db");
        store.setInt("coins", 250);
        store.setInt("level", 7);
        return;
    }
    TempDir running;
    KeyValueStore store;
    store.open(running.file("save.db"));
    store.setInt("coins", 250);
    store.commit(KeyValueStore::Sync::ToDisk);
    store.setInt("level", 7);
    store.commit();
    std::filesystem::copy_file(running.file("save.db"), folder + "/save.db");
    std::filesystem::copy_file(running.file("save.db-wal"), folder + "/save.db-wal");
}

TEST_P(ReadOnlySave, IsLoadedWithOneWarningAndLeftUntouched) {
    const ReadOnlyCase& c = GetParam();
    TempDir dir;
    const std::string folder = dir.file("profile");
    const std::string path = folder + "/save.db";
    std::filesystem::create_directories(folder);
    writeSave(folder, c.withLog);
    const std::string bytes = readAll(path);
    const std::string logBytes = c.withLog ? readAll(path + "-wal") : "";
    if (c.fileReadOnly) ::chmod(path.c_str(), 0444);
    if (c.fileReadOnly && c.withLog) ::chmod((path + "-wal").c_str(), 0444);
    if (c.folderReadOnly) ::chmod(folder.c_str(), 0555);
    {
        ObeyFileModes obey;
        LogCapture log;
        {
            KeyValueStore store;
            store.open(path);
            EXPECT_TRUE(store.isReadOnly());
            EXPECT_FALSE(store.isPersistent());
            EXPECT_EQ(log.errors(), 1u);
            EXPECT_EQ(log.count(path + " is read-only", "store"), 1u) << "one warning naming the save";
            EXPECT_EQ(store.getInt("coins"), 250);
            EXPECT_EQ(store.getInt("level"), 7) << "the log's frames are part of the save";

            store.setInt("coins", 300);
            for (int frame = 0; frame < 3; ++frame) EXPECT_FALSE(store.commit());
            EXPECT_EQ(store.getInt("coins"), 300) << "the game plays on in memory";
            EXPECT_EQ(log.errors(), 1u) << "no line per frame";
        }
        EXPECT_EQ(log.errors(), 1u) << "closing adds nothing";
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_TRUE(readAll(path) == bytes) << "the save is left byte for byte";
    if (c.withLog)
        EXPECT_TRUE(readAll(path + "-wal") == logBytes);
    else
        EXPECT_FALSE(std::filesystem::exists(path + "-wal"));
}

INSTANTIATE_TEST_SUITE_P(Table, ReadOnlySave,
                         ::testing::Values(ReadOnlyCase{"ReadOnlyFile", true, false, false},
                                           ReadOnlyCase{"ReadOnlyFolder", false, true, false},
                                           ReadOnlyCase{"ReadOnlyFolderWithTheLogOfAnUnfinishedRun", false,
                                                        true, true},
                                           ReadOnlyCase{"EverythingReadOnly", true, true, true}));

TEST(ReadOnlySaveFolder, WithoutASaveInItTheValuesLiveInMemoryWithOneErrorLine) {
    TempDir dir;
    const std::string folder = dir.file("profile");
    std::filesystem::create_directories(folder);
    ::chmod(folder.c_str(), 0555);
    {
        ObeyFileModes obey;
        LogCapture log;
        KeyValueStore store;
        store.open(folder + "/save.db");
        EXPECT_FALSE(store.isPersistent());
        EXPECT_FALSE(store.isReadOnly()) << "nothing was there to read";
        store.setInt("coins", 5);
        EXPECT_EQ(store.getInt("coins"), 5);
        EXPECT_FALSE(store.commit());
        EXPECT_EQ(log.errors(), 1u);
    }
    ::chmod(folder.c_str(), 0755);
    EXPECT_FALSE(std::filesystem::exists(folder + "/save.db"));
}

}  // namespace
