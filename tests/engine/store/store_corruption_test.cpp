// A save the store can't trust is moved aside, never overwritten, and the
// game starts from defaults on a fresh database.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <filesystem>
#include <functional>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "engine/random.h"
#include "temp_dir.h"

using engine::KeyValueStore;
using engine::LogCapture;
using enginetest::readAll;
using enginetest::TempDir;
using enginetest::writeAll;

namespace {

// A healthy save with enough rows to span several pages.
void writeGoodSave(const std::string& path) {
    // 400 rows of 40 characters come to over 16000 bytes, more than three pages of 4096. The
    // letter cycles through a to z, so key26 holds the same text as key0. The store is closed
    // before returning because callers go on to cut or overwrite the main file, which must hold
    // the rows by then.
    KeyValueStore store;
    store.open(path);
    for (int i = 0; i < 400; ++i) store.setString("key" + std::to_string(i), std::string(40, 'a' + i % 26));
    store.close();
}

// Goes straight to SQLite, past the store, to make states that the store would not write itself.
// sqlite3_open() creates a missing file, which the foreign database case relies on. It returns
// void because the ASSERT macros need that; a failure ends this helper, not its caller.
void runSql(const std::string& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
}

// Keeps the low byte of each random number. The seeds are fixed by the callers, so a failing case
// can be run again with the same bytes.
std::string garbage(size_t n, uint64_t seed) {
    engine::SeededRandom rng(seed);
    std::string out(n, '\0');
    for (auto& c : out) c = static_cast<char>(rng.nextU32());
    return out;
}

// `make` gets a path in an empty folder and must leave a bad save there, with no connection still
// open on it.
struct Corruption {
    const char* name;
    std::function<void(const std::string& path)> make;
};

TEST(KeyValueStoreCorruption, ABadSaveIsSetAsideAndTheGameStartsFresh) {
    const Corruption cases[] = {
        {"random bytes", [](const std::string& p) { writeAll(p, garbage(8192, 7)); }},
        {"a text file", [](const std::string& p) { writeAll(p, "coins=100\nlevel=3\n"); }},
        {"truncated inside the header",
         [](const std::string& p) {
             writeGoodSave(p);
             std::filesystem::resize_file(p, 50);
         }},
        {"truncated to half",
         [](const std::string& p) {
             writeGoodSave(p);
             std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
         }},
        {"truncated to its first page",
         [](const std::string& p) {
             writeGoodSave(p);
             std::filesystem::resize_file(p, 4096);
         }},
        {"garbage over a table page",
         [](const std::string& p) {
             writeGoodSave(p);
             std::string bytes = readAll(p);
             ASSERT_GT(bytes.size(), 3u * 4096);
             bytes.replace(4096, 4096, garbage(4096, 11));
             writeAll(p, bytes);
         }},
        {"somebody else's database",
         [](const std::string& p) { runSql(p, "CREATE TABLE scores(name TEXT, points INTEGER);"); }},
        {"a newer format",
         [](const std::string& p) {
             writeGoodSave(p);
             runSql(p, "PRAGMA user_version=2;");
         }},
        {"our marks but no table",
         [](const std::string& p) {
             writeGoodSave(p);
             runSql(p, "DROP TABLE kv;");
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("save.db");
        c.make(path);
        const std::string badBytes = readAll(path);

        LogCapture log;
        {
            KeyValueStore store;
            store.open(path);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(log.errors(), 1u);
            EXPECT_EQ(log.count(path + ".corrupt-1", "store"), 1u) << "one line naming both files";
            // An integrity report runs over several lines; the log line does not.
            for (const engine::LogRecord& r : log.records())
                EXPECT_EQ(r.message.find_first_of("\r\n"), std::string::npos) << r.message;
            EXPECT_TRUE(store.keys().empty()) << "defaults, not half a save";
            EXPECT_EQ(store.getInt("coins", 100), 100);
            store.setInt("coins", 120);
        }
        EXPECT_TRUE(readAll(path + ".corrupt-1") == badBytes) << "set aside byte for byte";

        // The next start works on the fresh file.
        log.clear();
        KeyValueStore store;
        store.open(path);
        EXPECT_EQ(log.errors(), 0u);
        EXPECT_EQ(store.getInt("coins"), 120);
    }
}

// A row of the wrong type or with an unknown tag costs that key alone: the
// rest of the save loads, the file is kept aside byte for byte first, and the
// next commit clears the bad rows so the next start is quiet.
TEST(KeyValueStoreCorruption, ABadRowCostsOnlyItsKeyAndACopyOfTheFileIsKept) {
    struct BadRows {
        const char* name;
        const char* sql;
        std::size_t rows;
        std::size_t errorLines;  // a line per row up to five, one summing up the rest, one for the copy
    };
    const BadRows cases[] = {
        {"a value of an unknown type", "INSERT INTO kv(key, type, value) VALUES('odd', 9, x'00ff');", 1, 2},
        {"an int stored as text", "INSERT INTO kv(key, type, value) VALUES('odd', 1, 'twelve');", 1, 2},
        {"a hundred bad rows",
         "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 100) "
         "INSERT INTO kv(key, type, value) SELECT 'odd' || i, 7, 'x' FROM n;",
         100, 7},
    };
    for (const BadRows& c : cases) {
        SCOPED_TRACE(c.name);
        TempDir dir;
        const std::string path = dir.file("save.db");
        writeGoodSave(path);
        runSql(path, c.sql);
        const std::string badBytes = readAll(path);

        LogCapture log;
        {
            KeyValueStore store;
            store.open(path);
            EXPECT_TRUE(store.isPersistent());
            EXPECT_EQ(log.errors(), c.errorLines);
            EXPECT_EQ(log.count(path + ".corrupt-1", "store"), 1u) << "the copy is named";
            EXPECT_EQ(store.keys().size(), 400u) << "every good row is kept";
            EXPECT_EQ(store.getString("key3"), std::string(40, 'd'));
            EXPECT_EQ(store.getInt("odd", 5), 5) << "the bad row's key takes its default";
        }
        EXPECT_TRUE(readAll(path + ".corrupt-1") == badBytes) << "kept aside byte for byte";

        log.clear();
        KeyValueStore store;
        store.open(path);
        EXPECT_EQ(log.errors(), 0u) << "the bad rows went with the first commit";
        EXPECT_EQ(store.keys().size(), 400u);
        EXPECT_FALSE(std::filesystem::exists(path + ".corrupt-2"));
    }
}

TEST(KeyValueStoreCorruption, EarlierSetAsideFilesAreNeverOverwritten) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    // With -1 and -2 taken, the bad save has to go to -3. A fixed name would destroy the copy from
    // an earlier failure.
    writeAll(path + ".corrupt-1", "first");
    writeAll(path + ".corrupt-2", "second");
    writeAll(path, "third");

    LogCapture log;
    KeyValueStore store;
    store.open(path);
    EXPECT_TRUE(store.isPersistent());
    EXPECT_EQ(readAll(path + ".corrupt-1"), "first");
    EXPECT_EQ(readAll(path + ".corrupt-2"), "second");
    EXPECT_EQ(readAll(path + ".corrupt-3"), "third");
    EXPECT_TRUE(log.contains(path + ".corrupt-3"));
}

TEST(KeyValueStoreCorruption, TheBadFilesLogGoesAsideWithIt) {
    TempDir dir;
    const std::string path = dir.file("save.db");
    writeAll(path, garbage(4096, 3));
    // These are the bytes of SQLite's write-ahead log, not a LogCapture. They use another seed
    // than the database, so the two files can't be confused.
    const std::string log = garbage(1000, 4);
    writeAll(path + "-wal", log);

    KeyValueStore store;
    store.open(path);
    EXPECT_TRUE(store.isPersistent());
    // The log may hold commits that were not yet in the main file, so it is kept beside it under
    // the matching name. Left behind, it would sit next to a new database that it does not belong
    // to.
    EXPECT_TRUE(readAll(path + ".corrupt-1-wal") == log);
    // The fresh database may have a log of its own under this name, so the file may exist; only
    // the old contents would be wrong.
    EXPECT_FALSE(std::filesystem::exists(path + "-wal") && readAll(path + "-wal") == log);
}

}  // namespace
