// The save is a database file in the writable directory, which a crash, a full
// disk or another program can leave in any state. The store must open what it
// finds (or set it aside) and the game's load must clamp whatever values it
// holds, then save them back.
//
// An input is SQL run on an empty database, so mutations reach any table, row,
// type and header value the file could hold; an input that starts with
// SQLite's file header is taken as the file's bytes instead. The SQL may touch
// that one file only: no ATTACH (nor VACUUM INTO), a short list of pragmas,
// and a bound on its length and its work.

#include <sqlite3.h>

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>

#include "core/SaveStore.h"
#include "engine/key_value_store.h"
#include "fuzz_env.h"

namespace {

constexpr char kFileHeader[] = "SQLite format 3";  // with its NUL: the first 16 bytes of every file
constexpr int kMaxValueBytes = 1 << 16;
constexpr int kProgressSteps = 1000;  // virtual machine steps between two progress calls
constexpr int kMaxProgressCalls = 1000;

int authorize(void*, int action, const char* what, const char*, const char*, const char*) {
    switch (action) {
        case SQLITE_CREATE_TABLE:
        case SQLITE_CREATE_INDEX:
        case SQLITE_DROP_TABLE:
        case SQLITE_DROP_INDEX:
        case SQLITE_INSERT:
        case SQLITE_UPDATE:
        case SQLITE_DELETE:
        case SQLITE_READ:
        case SQLITE_SELECT:
        case SQLITE_TRANSACTION:
        case SQLITE_SAVEPOINT:
        case SQLITE_FUNCTION:
        case SQLITE_RECURSIVE:
            return SQLITE_OK;
        case SQLITE_PRAGMA:
            for (const char* allowed :
                 {"application_id", "user_version", "page_size", "journal_mode", "auto_vacuum", "encoding"})
                if (what && sqlite3_stricmp(what, allowed) == 0) return SQLITE_OK;
            return SQLITE_DENY;
        default:
            return SQLITE_DENY;
    }
}

void buildDatabase(const std::string& path, const std::string& sql) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) ==
        SQLITE_OK) {
        sqlite3_exec(db, "PRAGMA synchronous=OFF", nullptr, nullptr, nullptr);
        sqlite3_limit(db, SQLITE_LIMIT_ATTACHED, 0);
        sqlite3_limit(db, SQLITE_LIMIT_LENGTH, kMaxValueBytes);
        sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
        sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_LOAD_EXTENSION, 0, nullptr);
        sqlite3_set_authorizer(db, authorize, nullptr);
        int calls = 0;
        sqlite3_progress_handler(
            db, kProgressSteps, [](void* n) { return ++*static_cast<int*>(n) > kMaxProgressCalls ? 1 : 0; },
            &calls);
        sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr);
    }
    sqlite3_close(db);
}

// The save, its log and journal, and the copies the store set aside.
void removeSaveFiles(const std::string& dir) {
    std::error_code ec;
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec))
        if (entry.path().filename().string().rfind(engine::KeyValueStore::kDefaultFileName, 0) == 0)
            std::filesystem::remove(entry.path(), ec);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzenv::start();
    const std::string& dir = fuzzenv::scratchRoot();
    const std::string path = dir + "/" + engine::KeyValueStore::kDefaultFileName;
    removeSaveFiles(dir);
    if (size >= sizeof kFileHeader && std::memcmp(data, kFileHeader, sizeof kFileHeader) == 0)
        fuzzenv::writeAsset(engine::KeyValueStore::kDefaultFileName, data, size);
    else
        buildDatabase(path, std::string(reinterpret_cast<const char*>(data), size));

    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    store.open(path);
    for (const std::string& key : store.keys()) {
        (void)store.getBool(key);
        (void)store.getInt(key);
        (void)store.getInt64(key);
        (void)store.getDouble(key);
        (void)store.getString(key);
    }
    RMS_Load();
    RMS_Save();
    store.close();
    return 0;
}
