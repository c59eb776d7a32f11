/*
 * Checks how asset names become paths and how files are read and written. A lookup goes through
 * the search paths in order, or through the resource root when there are none, and remembers a hit
 * but not a miss. Reads and existence checks use the same lookup, so the tests change the paths or
 * the files between calls and watch which copy is found. Writes take relative names from the
 * writable directory and must leave the old state intact when they fail. Fixture files serve the
 * lookup tests, temporary directories the rest.
 */
#include "engine/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "engine/log.h"
#include "temp_dir.h"

using engine::FileUtils;
using engine::LogCapture;
using enginetest::readAll;
using enginetest::TempDir;
using enginetest::writeAll;

namespace {

// The closing slash matters: expected paths are made by simply adding "res_a/..." to this string.
const std::string kFixtures = std::string(LAWN_FIXTURE_DIR) + "/services/";

class FileUtilsTest : public ::testing::Test {
  protected:
    // Each test gets a fresh FileUtils, so search paths and cached lookups don't leak from one
    // test to the next.
    FileUtilsTest() { files.setResourceRoot(kFixtures); }
    std::string read(const std::string& name) {
        std::string out;
        // EXPECT rather than ASSERT, because ASSERT can't be used in a function that returns a
        // value. A failed read is reported with its name and the test goes on.
        EXPECT_TRUE(files.readFile(name, out)) << name;
        return out;
    }
    FileUtils files;
};

TEST_F(FileUtilsTest, RelativeSearchPathsAreTakenFromTheResourceRootInOrder) {
    files.setSearchPaths({"res_a", "res_b"});
    // shared.txt is in both directories, so the first path listed decides. The next block turns
    // the order round and gets the other copy.
    EXPECT_EQ(files.fullPathForFilename("shared.txt"), kFixtures + "res_a/shared.txt");
    EXPECT_EQ(read("shared.txt"), "from a\n");
    EXPECT_EQ(read("sub/only_b.txt"), "only in b\n");
    EXPECT_EQ(read("only_a.txt"), "only in a\n");

    files.setSearchPaths({"res_b/", kFixtures + "res_a"});  // absolute search paths work too
    EXPECT_EQ(read("shared.txt"), "from b\n");
    EXPECT_EQ(read("only_a.txt"), "only in a\n");
    // The list comes back just as it was given, with its slash and its absolute entry, not in a
    // tidied form.
    EXPECT_EQ(files.searchPaths(), (std::vector<std::string>{"res_b/", kFixtures + "res_a"}));

    EXPECT_EQ(files.fullPathForFilename("nowhere.txt"), "");
    EXPECT_FALSE(files.exists("nowhere.txt"));
    EXPECT_FALSE(files.exists("sub")) << "a directory is not a file";
    std::string out = "untouched";
    EXPECT_FALSE(files.readFile("nowhere.txt", out));
    EXPECT_FALSE(files.readBytes("nowhere.txt"));
}

TEST_F(FileUtilsTest, WithoutSearchPathsTheResourceRootIsSearched) {
    // An empty list means the resource root itself, so names then carry the directory, as in
    // "res_a/shared.txt".
    files.setSearchPaths({});
    EXPECT_EQ(read("res_a/shared.txt"), "from a\n");
    files.addSearchPath("res_b");
    EXPECT_EQ(read("shared.txt"), "from b\n");
    EXPECT_FALSE(files.exists("res_a/shared.txt")) << "once paths are set, only they are searched";
}

TEST_F(FileUtilsTest, NamesThatClimbOutOfTheSearchPathsAreRefused) {
    files.setSearchPaths({"res_b"});
    struct Case {
        const char* name;
        bool found;
    };
    // What counts is where the name leads, not whether it has ".." in it. "sub/../shared.txt" goes
    // down one and up one and stays in res_b, while "sub/../../res_a/only_a.txt" goes up once too
    // often.
    const Case cases[] = {
        {"../res_a/shared.txt", false},  // a sibling of the search path
        {"sub/../../res_a/only_a.txt", false}, {"..", false},
        {"sub/../shared.txt", true},  // stays inside: fine
        {"./sub//only_b.txt", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new capture for each case, so the counts start from zero.
        LogCapture log;
        EXPECT_EQ(files.exists(c.name), c.found);
        EXPECT_EQ(log.errors(), c.found ? 0u : 1u);
        EXPECT_EQ(log.count(c.name, "files"), c.found ? 0u : 1u);
        std::string out;
        EXPECT_EQ(files.readFile(c.name, out), c.found);
        // The count is still 1 after both exists() and readFile() refused the name, so a name
        // asked for each frame is logged once.
        EXPECT_EQ(log.errors(), c.found ? 0u : 1u) << "one line per name, not per lookup";
    }
}

TEST_F(FileUtilsTest, AbsoluteNamesPassThrough) {
    files.setSearchPaths({"res_b"});
    // res_a is not among the search paths here. The file is found because an absolute name skips
    // them.
    EXPECT_EQ(files.fullPathForFilename(kFixtures + "res_a/only_a.txt"), kFixtures + "res_a/only_a.txt");
    EXPECT_EQ(read(kFixtures + "res_a/only_a.txt"), "only in a\n");
    EXPECT_FALSE(files.exists(kFixtures + "res_a/none.txt"));
}

TEST(FileUtilsFiles, LookupsFollowFilesThatAppearAndMove) {
    TempDir dir;
    FileUtils files;
    std::filesystem::create_directories(dir.file("first"));
    std::filesystem::create_directories(dir.file("second"));
    files.setSearchPaths({dir.file("first"), dir.file("second")});

    EXPECT_FALSE(files.exists("late.txt"));
    writeAll(dir.file("second/late.txt"), "second");
    EXPECT_TRUE(files.exists("late.txt")) << "a miss is not remembered";

    // The found path is cached until purged...
    writeAll(dir.file("first/late.txt"), "first");
    // The new copy lies in the earlier directory and would win a fresh search. The remembered path
    // is returned until the purge.
    EXPECT_EQ(files.fullPathForFilename("late.txt"), dir.file("second/late.txt"));
    files.purgeCachedEntries();
    EXPECT_EQ(files.fullPathForFilename("late.txt"), dir.file("first/late.txt"));

    // ...but a cached file that went away is looked up again rather than failing.
    std::filesystem::remove(dir.file("first/late.txt"));
    std::string out;
    // The cached path points into "first", where the file is now gone. The read has to notice that
    // and search again, which leads to the copy in "second".
    EXPECT_TRUE(files.readFile("late.txt", out));
    EXPECT_EQ(out, "second");
}

TEST(FileUtilsFiles, ReadsAreBinaryAndWhole) {
    TempDir dir;
    FileUtils files;
    files.setSearchPaths({dir.path()});
    std::string all;
    // 256 * 300 = 76,800 bytes, with each byte value 300 times. Text mode or a stop at the first
    // NUL would change or shorten it.
    for (int i = 0; i < 256 * 300; ++i) all += static_cast<char>(i % 256);  // NULs, CR/LF, high bytes
    writeAll(dir.file("blob.bin"), all);
    writeAll(dir.file("empty.txt"), "");

    auto bytes = files.readBytes("blob.bin");
    ASSERT_TRUE(bytes);
    // Compared inside EXPECT_TRUE so that a failure doesn't print both blobs.
    EXPECT_TRUE(std::string(bytes->begin(), bytes->end()) == all);
    std::string text;
    ASSERT_TRUE(files.readFile("blob.bin", text));
    EXPECT_TRUE(text == all);
    // Old contents are put in first: reading an empty file must succeed and clear the string, not
    // leave it as it was.
    text = "stale";
    EXPECT_TRUE(files.readFile("empty.txt", text));
    EXPECT_EQ(text, "");
}

TEST(FileUtilsFiles, TheWritableDirectoryIsCreatedAndEndsWithASlash) {
    TempDir dir;
    FileUtils files;
    EXPECT_TRUE(files.setWritableDirectory(dir.file("a/b/c")));
    // The slash is added when it is absent and, as the "a/" case below shows, not doubled when it
    // is there. Callers can append a file name directly.
    EXPECT_EQ(files.writableDirectory(), dir.file("a/b/c/"));
    EXPECT_TRUE(std::filesystem::is_directory(dir.file("a/b/c")));
    EXPECT_TRUE(files.setWritableDirectory(dir.file("a/")));
    EXPECT_EQ(files.writableDirectory(), dir.file("a/"));

    // A plain file stands where a directory is needed, so "file/sub" can't be created and the call
    // must fail.
    writeAll(dir.file("file"), "x");
    LogCapture log;
    EXPECT_FALSE(files.setWritableDirectory(dir.file("file/sub")));
    EXPECT_TRUE(log.contains(dir.file("file/sub"), "files"));
    // Even after the failure the directory still ends with a slash, so names can still be
    // appended.
    EXPECT_EQ(files.writableDirectory().back(), '/');
}

TEST(FileUtilsFiles, WriteFileReplacesTheWholeFileOrNothing) {
    TempDir dir;
    FileUtils files;
    files.setWritableDirectory(dir.path());
    // The first contents are longer than the second. Writing over them without replacing the file
    // would leave a tail after "new".
    ASSERT_TRUE(files.writeFile(dir.file("save.json"), "old contents, rather long"));
    ASSERT_TRUE(files.writeFile("save.json", "new"));  // relative: in the writable directory
    EXPECT_EQ(readAll(dir.file("save.json")), "new");

    // A target that can't be replaced (a directory) leaves everything as it was.
    std::filesystem::create_directories(dir.file("taken"));
    // With a file inside, the directory can't be quietly removed or replaced by the write.
    writeAll(dir.file("taken/inside"), "keep");
    LogCapture log;
    EXPECT_FALSE(files.writeFile(dir.file("taken"), "data"));
    // Parent directories are not created for the caller, so a path through one that doesn't exist
    // fails.
    EXPECT_FALSE(files.writeFile(dir.file("missing/dir/f"), "data"));
    EXPECT_FALSE(files.writeFile("../escape.txt", "data"));
    EXPECT_EQ(log.errors(), 3u);
    EXPECT_EQ(readAll(dir.file("taken/inside")), "keep");
    EXPECT_FALSE(std::filesystem::exists(dir.file("../escape.txt")));

    int entries = 0;
    for (const auto& e : std::filesystem::directory_iterator(dir.path())) {
        (void)e;
        ++entries;
    }
    // The two are save.json and the directory "taken". A temporary file left by one of the three
    // failed writes would make it three.
    EXPECT_EQ(entries, 2) << "no temporary files left behind";
}

TEST(FileUtilsFiles, WrittenFilesAreFoundByLaterLookups) {
    TempDir dir;
    FileUtils files;
    files.setWritableDirectory(dir.path());
    files.setSearchPaths({dir.path()});
    // Asked before the write on purpose: if this miss were remembered, the file would stay
    // invisible afterwards.
    EXPECT_FALSE(files.exists("123.jpg"));
    ASSERT_TRUE(files.writeFile("123.jpg", "jpeg"));
    EXPECT_TRUE(files.exists("123.jpg"));
}

}  // namespace
