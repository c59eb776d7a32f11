#include "engine/key_value_store.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "store";
// Marks the file as ours ("KVS1") and fixes the row layout below.
constexpr int kApplicationId = 0x4B565331;
constexpr int kFormatVersion = 1;
// Lines a load writes for rows it leaves out, before it only counts them.
constexpr std::size_t kDroppedRowsLogged = 5;

// Type tags stored beside each value.
enum : int { kBool = 0, kInt = 1, kDouble = 2, kString = 3 };

// lstat doesn't follow links, so a dangling symlink counts as existing and its name is not taken
// for a free one.
bool pathExists(const std::string& path) {
    struct stat st {};
    return ::lstat(path.c_str(), &st) == 0;
}

// Text of nothing but whitespace gives an empty string. For "  a b " b is 2 and e is 4, so
// substr(2, 3) returns "a b".
std::string trimmed(const std::string& s) {
    std::size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return {};
    std::size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// The whole trimmed text must be a number in range: "+12" gives 12, while "12a", "" and a value
// too big for 64 bits fail. The plus is skipped by hand because from_chars doesn't accept one.
bool parseInt64(const std::string& text, int64_t& out) {
    std::string s = trimmed(text);
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return b != e && r.ec == std::errc() && r.ptr == e;
}

// Reads the same in every locale, unlike strtod. from_chars also accepts "nan" and "inf", so
// callers that can't use those must test the result.
bool parseDouble(const std::string& text, double& out) {
    std::string s = trimmed(text);
    const char* b = s.data();
    const char* e = b + s.size();
    if (b != e && *b == '+') ++b;
    auto r = std::from_chars(b, e, out);
    return b != e && r.ec == std::errc() && r.ptr == e;
}

// Doubles within the int64 range truncate toward zero; others have no integer value.
bool doubleToInt64(double d, int64_t& out) {
    // Both bounds are powers of two that a double holds exactly; INT64_MAX itself would round up
    // to the upper one, hence the strict less-than. The negated form also turns NaN away, whose
    // cast would be undefined. 2.9 gives 2 and -2.9 gives -2.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) return false;
    out = static_cast<int64_t>(d);
    return true;
}

std::string doubleToString(double d) {
    char buf[64];
    auto r = std::to_chars(buf, buf + sizeof buf, d);  // shortest text that reads back exactly
    return std::string(buf, r.ptr);
}

// Extended result codes keep the primary code in the low byte: SQLITE_CORRUPT_VTAB is 267, and 267
// & 0xff is 11, SQLITE_CORRUPT.
bool isCorruptCode(int rc) {
    int primary = rc & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

// SQLite's texts may run over several lines (an integrity report lists one
// problem a line); a log line stays one line.
std::string oneLine(const std::string& text) {
    // A run of breaks is remembered and written as one "; " before the next character, so breaks
    // at the start or end vanish: "a\r\n\nb\n" becomes "a; b".
    std::string out;
    out.reserve(text.size());
    bool inBreak = false;
    for (char c : text) {
        if (c == '\n' || c == '\r') {
            inBreak = true;
            continue;
        }
        if (inBreak && !out.empty()) out += "; ";
        inBreak = false;
        out += c;
    }
    return out;
}

// Whether this process may write `path`, as the kernel decides for its
// effective ids and capabilities.
bool mayWrite(const std::string& path) {
    return ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS) == 0;
}

// "dir/save" gives "dir", "/save" gives "/" and a bare "save" gives ".", so the result can always
// be handed to a permission check.
std::string folderOf(const std::string& path) {
    std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// A fresh private folder in the system's temporary directory; empty when none can be made.
std::string makeTemporaryFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::string pattern = (ec ? std::filesystem::path("/tmp") : base).string() + "/lawn-save-XXXXXX";
    // mkdtemp replaces the X's inside pattern itself, so after success pattern is the real folder
    // name. The folder is open to its owner alone.
    return ::mkdtemp(pattern.data()) ? pattern : std::string();
}

// A private, writable copy (the original's mode would keep SQLite from reading it).
bool copyFile(const std::string& from, const std::string& to) {
    namespace fs = std::filesystem;
    std::error_code ec;
    // copy_file refuses to overwrite, so an existing target makes this fail.
    if (!fs::copy_file(from, to, ec) || ec) return false;
    fs::permissions(to, fs::perms::owner_read | fs::perms::owner_write, ec);
    return !ec;
}

// The same for a save and, when it has one, its write-ahead log beside it.
bool copySave(const std::string& from, const std::string& to) {
    return copyFile(from, to) && (!pathExists(from + "-wal") || copyFile(from + "-wal", to + "-wal"));
}

// The first "<save>.corrupt-<n>" that neither exists nor has a log or journal
// of its own; empty (errno EEXIST) when every name is taken.
std::string freeAsideName(const std::string& save) {
    for (int n = 1; n < 10000; ++n) {
        std::string target = save + ".corrupt-" + std::to_string(n);
        if (!pathExists(target) && !pathExists(target + "-wal") && !pathExists(target + "-journal"))
            return target;
    }
    errno = EEXIST;
    return {};
}

}  // namespace

KeyValueStore& KeyValueStore::instance() {
    return Runtime::get("KeyValueStore").store();
}

KeyValueStore::KeyValueStore() = default;

KeyValueStore::~KeyValueStore() {
    close();
}

// --- opening ----------------------------------------------------------------

void KeyValueStore::ensureOpen() {
    // open() always leaves a state other than Unopened, even when it fails, so a bad save is not
    // tried again on each access. After close() the next access opens the default file again.
    if (state_ == State::Unopened) open(FileUtils::instance().writableDirectory() + kDefaultFileName);
}

void KeyValueStore::open(const std::string& path) {
    // Must come before path_ changes: close() commits what is pending to the old file, and its
    // messages name path_.
    if (state_ != State::Unopened) close();
    path_ = path;
    values_.clear();
    dirty_.clear();
    commitFailing_ = false;

    // SQLite makes an empty log beside a file whose header asks for one; only a log
    // that was there before belongs to the save.
    const bool hadLog = pathExists(path_ + "-wal");
    // Writing needs the folder too, since SQLite creates its log beside the save and moveAside()
    // renames there. A missing file skips this test and is created by openDatabase().
    if (pathExists(path_) &&
        (!mayWrite(path_) || !mayWrite(folderOf(path_)) || (hadLog && !mayWrite(path_ + "-wal")))) {
        openReadOnly();
        return;
    }
    std::string reason;
    OpenResult result = openDatabase(path_, reason);
    if (result == OpenResult::Corrupt) {
        // The connection has to let go of the file before it is renamed. values_ is emptied
        // because loadAll() may have stored some rows before it met the bad one.
        closeDatabase();
        values_.clear();
        std::string movedTo;
        if (!moveAside(movedTo, hadLog)) {
            Log::error(kTag,
                       "save %s is unreadable (%s) and can't be moved aside (%s); values stay in memory",
                       path_.c_str(), oneLine(reason).c_str(), std::strerror(errno));
            state_ = State::MemoryOnly;
            return;
        }
        // The path is free now, so this attempt creates a new file. It is made once; a second
        // failure of either kind falls back to memory.
        std::string again;
        result = openDatabase(path_, again);
        if (result == OpenResult::Ok) {
            Log::error(kTag, "save %s is unreadable (%s); moved it to %s and started from defaults",
                       path_.c_str(), oneLine(reason).c_str(), movedTo.c_str());
            state_ = State::Persistent;
            return;
        }
        closeDatabase();
        values_.clear();
        Log::error(kTag,
                   "save %s is unreadable (%s); moved it to %s, but a new one can't be made (%s); values "
                   "stay in memory",
                   path_.c_str(), oneLine(reason).c_str(), movedTo.c_str(), oneLine(again).c_str());
        state_ = State::MemoryOnly;
        return;
    }
    // Unusable means the file couldn't be used now, not that its contents are bad; a lock held by
    // another process ends here. The save therefore stays where it is.
    if (result == OpenResult::Unusable) {
        closeDatabase();
        values_.clear();
        Log::error(kTag, "cannot open save %s (%s); values stay in memory", path_.c_str(),
                   oneLine(reason).c_str());
        state_ = State::MemoryOnly;
        return;
    }
    state_ = State::Persistent;
}

void KeyValueStore::openReadOnly() {
    // The copy is read and dropped at once; the save itself is never opened, so
    // nothing in it changes, not even its log.
    std::string reason;
    // Fills values_ as a side effect, through the same checks and loading as a writable save.
    const OpenResult result = loadCopy(reason);
    if (result == OpenResult::Ok) {
        Log::error(kTag, "save %s is read-only: it is loaded, but progress will not be kept", path_.c_str());
        state_ = State::ReadOnly;
        return;
    }
    // A failed load may have left part of the rows behind.
    values_.clear();
    Log::error(kTag, "save %s is read-only and %s (%s); it is left as it is and values stay in memory",
               path_.c_str(), result == OpenResult::Corrupt ? "unreadable" : "can't be read",
               oneLine(reason).c_str());
    state_ = State::MemoryOnly;
}

KeyValueStore::OpenResult KeyValueStore::loadCopy(std::string& reason) {
    const std::string folder = makeTemporaryFolder();
    if (folder.empty()) {
        reason = std::string("no temporary folder to read a copy in: ") + std::strerror(errno);
        return OpenResult::Unusable;
    }
    const std::string copy = folder + "/" + kDefaultFileName;
    OpenResult result = OpenResult::Unusable;
    if (!copySave(path_, copy))
        reason = "it can't be copied to " + folder;
    else
        result = openDatabase(copy, reason);
    closeDatabase();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
    return result;
}

KeyValueStore::OpenResult KeyValueStore::openDatabase(const std::string& file, std::string& reason) {
    int rc = sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](int code) {
        reason = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
        return isCorruptCode(code) ? OpenResult::Corrupt : OpenResult::Unusable;
    };
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_extended_result_codes(db_, 1);
    // Until the file is known to be ours, closing must not checkpoint a log into it
    // (nor delete the log): a bad save is set aside exactly as it was found.
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

    // Exclusive: no shared-memory index, and a second process can't write under us.
    rc = sqlite3_exec(db_, "PRAGMA locking_mode=EXCLUSIVE", nullptr, nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);

    sqlite3_stmt* stmt = nullptr;
    auto scalar = [&](const char* sql, std::string* text, int64_t* number) {
        int code = sqlite3_prepare_v2(db_, sql, -1, &stmt, nullptr);
        if (code == SQLITE_OK) {
            code = sqlite3_step(stmt);
            if (code == SQLITE_ROW) {
                if (text) {
                    const unsigned char* t = sqlite3_column_text(stmt, 0);
                    *text = t ? reinterpret_cast<const char*>(t) : "";
                }
                if (number) *number = sqlite3_column_int64(stmt, 0);
                code = SQLITE_OK;
            } else if (code == SQLITE_DONE) {
                code = SQLITE_OK;
            }
        }
        sqlite3_finalize(stmt);
        stmt = nullptr;
        return code;
    };

    std::string check;
    rc = scalar("PRAGMA quick_check(1)", &check, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    if (check != "ok") {
        reason = "integrity check: " + check;
        return OpenResult::Corrupt;
    }

    int64_t appId = 0, version = 0, objects = 0;
    if ((rc = scalar("PRAGMA application_id", nullptr, &appId)) != SQLITE_OK ||
        (rc = scalar("PRAGMA user_version", nullptr, &version)) != SQLITE_OK ||
        (rc = scalar("SELECT count(*) FROM sqlite_master", nullptr, &objects)) != SQLITE_OK)
        return fail(rc);

    if (appId == 0 && version == 0 && objects == 0) {
        char sql[256];
        std::snprintf(sql, sizeof sql,
                      "BEGIN; CREATE TABLE kv(key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) "
                      "WITHOUT ROWID; PRAGMA application_id=%d; PRAGMA user_version=%d; COMMIT;",
                      kApplicationId, kFormatVersion);
        rc = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
        if (rc != SQLITE_OK) {
            OpenResult r = fail(rc);
            sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
            return r;
        }
    } else if (appId != kApplicationId) {
        reason = "not a save database";
        return OpenResult::Corrupt;
    } else if (version != kFormatVersion) {
        reason = "unknown format version " + std::to_string(version);
        return OpenResult::Corrupt;
    }

    droppedKeys_.clear();
    OpenResult loaded = loadAll(reason);
    if (loaded != OpenResult::Ok) return loaded;
    // Before anything may change the file (even its journal mode).
    if (file == path_ && !droppedKeys_.empty()) setAsideDroppedRows();

    // Only now that the file is known to be ours may anything be written to it.
    std::string mode;
    rc = scalar("PRAGMA journal_mode=WAL", &mode, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    // Where WAL is unavailable the rollback journal needs a full sync for the same guarantee.
    rc = sqlite3_exec(db_, mode == "wal" ? "PRAGMA synchronous=NORMAL" : "PRAGMA synchronous=FULL", nullptr,
                      nullptr, nullptr);
    if (rc != SQLITE_OK) return fail(rc);
    sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);

    if (sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO kv(key, type, value) VALUES(?1, ?2, ?3)", -1,
                           SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr) != SQLITE_OK ||
        sqlite3_prepare_v3(db_, "DELETE FROM kv WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &erase_,
                           nullptr) != SQLITE_OK)
        return fail(sqlite3_errcode(db_));
    return OpenResult::Ok;
}

KeyValueStore::OpenResult KeyValueStore::loadAll(std::string& reason) {
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM kv", -1, &stmt, nullptr);
    if (rc != SQLITE_OK) {
        // A database of ours without our table.
        reason = std::string("wrong layout: ") + sqlite3_errmsg(db_);
        return isCorruptCode(rc) || (rc & 0xff) == SQLITE_ERROR ? OpenResult::Corrupt : OpenResult::Unusable;
    }
    OpenResult result = OpenResult::Ok;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const char* keyText = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 0)));
        int type = sqlite3_column_int(stmt, 1);
        int storage = sqlite3_column_type(stmt, 2);
        if ((type == kBool || type == kInt) && storage == SQLITE_INTEGER) {
            int64_t v = sqlite3_column_int64(stmt, 2);
            values_[key] = type == kBool ? Value(v != 0) : Value(v);
        } else if (type == kDouble && (storage == SQLITE_FLOAT || storage == SQLITE_NULL)) {
            // SQLite keeps NaN as NULL.
            values_[key] = storage == SQLITE_NULL ? std::nan("") : sqlite3_column_double(stmt, 2);
        } else if (type == kString && storage == SQLITE_TEXT) {
            const char* t = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 2));
            values_[key] = std::string(t ? t : "", static_cast<std::size_t>(sqlite3_column_bytes(stmt, 2)));
        } else {
            // One bad row costs that key alone: it takes its default, and the
            // rest of the save is kept.
            if (droppedKeys_.size() < kDroppedRowsLogged)
                Log::error(kTag, "save %s: key \"%s\" holds a value we never write (type %d); it is left out",
                           path_.c_str(), oneLine(key).c_str(), type);
            droppedKeys_.push_back(std::move(key));
        }
    }
    if (droppedKeys_.size() > kDroppedRowsLogged)
        Log::error(kTag, "save %s: %zu more keys hold values we never write; they are left out", path_.c_str(),
                   droppedKeys_.size() - kDroppedRowsLogged);
    if (result == OpenResult::Ok && rc != SQLITE_DONE) {
        reason = sqlite3_errmsg(db_);
        result = isCorruptCode(rc) ? OpenResult::Corrupt : OpenResult::Unusable;
    }
    sqlite3_finalize(stmt);
    return result;
}

// Can be called at any time, even twice, since SQLite ignores null handles. Statements go first:
// sqlite3_close_v2 puts off the real close while any are left.
void KeyValueStore::closeDatabase() {
    sqlite3_finalize(upsert_);
    sqlite3_finalize(erase_);
    upsert_ = erase_ = nullptr;
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void KeyValueStore::setAsideDroppedRows() {
    const std::string kept = freeAsideName(path_);
    if (kept.empty() || !copySave(path_, kept))
        Log::error(kTag, "save %s: could not keep a copy of it before leaving out %zu keys (%s)", path_.c_str(),
                   droppedKeys_.size(), std::strerror(errno));
    else
        Log::error(kTag, "save %s: kept a copy at %s before leaving out %zu keys", path_.c_str(), kept.c_str(),
                   droppedKeys_.size());
    // Absent from the values and marked changed: the next commit deletes the rows.
    for (const std::string& key : droppedKeys_) dirty_.insert(key);
}

bool KeyValueStore::moveAside(std::string& movedTo, bool hadLog) {
    const std::string target = freeAsideName(path_);
    if (target.empty() || ::rename(path_.c_str(), target.c_str()) != 0) return false;
    // The log and journal belong to the bad file; left behind they would be replayed into the new one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::string side = path_ + suffix;
        if (!pathExists(side)) continue;
        if (!hadLog && std::strcmp(suffix, "-wal") == 0)
            ::unlink(side.c_str());
        else
            ::rename(side.c_str(), (target + suffix).c_str());
    }
    movedTo = target;
    return true;
}

void KeyValueStore::close() {
    if (state_ == State::Unopened) return;
    // Must run while the database is open and before values_ is cleared, as it reads both.
    if (state_ == State::Persistent) commit();
    closeDatabase();  // the last connection checkpoints the log into the file
    values_.clear();
    dirty_.clear();
    state_ = State::Unopened;
}

// --- committing ---------------------------------------------------------------

bool KeyValueStore::writeChanges(std::string& reason) {
    auto failed = [&]() {
        reason = sqlite3_errmsg(db_);
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        return false;
    };
    // Takes the write lock at once instead of at the first row. If that fails no transaction has
    // begun, so there is nothing to roll back.
    if (sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK) {
        reason = sqlite3_errmsg(db_);
        return false;
    }
    for (const auto& key : dirty_) {
        auto it = values_.find(key);
        // A dirty key missing from values_ was removed. If it was never stored, the DELETE matches
        // no row and still succeeds.
        sqlite3_stmt* stmt = it == values_.end() ? erase_ : upsert_;
        sqlite3_reset(stmt);
        // SQLITE_STATIC makes SQLite use the bytes in place. They must stay put until the step is
        // done, which holds because neither container changes in this loop.
        sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (it != values_.end()) {
            const Value& v = it->second;
            if (auto b = std::get_if<bool>(&v)) {
                sqlite3_bind_int(stmt, 2, kBool);
                sqlite3_bind_int(stmt, 3, *b ? 1 : 0);
            } else if (auto i = std::get_if<int64_t>(&v)) {
                sqlite3_bind_int(stmt, 2, kInt);
                sqlite3_bind_int64(stmt, 3, *i);
            } else if (auto d = std::get_if<double>(&v)) {
                sqlite3_bind_int(stmt, 2, kDouble);
                // SQLite stores NaN as NULL; the kDouble tag lets loadAll() turn it back.
                sqlite3_bind_double(stmt, 3, *d);
            } else {
                // std::get throws for any other type, so a type added to Value needs its own
                // branch here and its own tag in loadAll().
                const auto& s = std::get<std::string>(v);
                sqlite3_bind_int(stmt, 2, kString);
                sqlite3_bind_text(stmt, 3, s.data(), static_cast<int>(s.size()), SQLITE_STATIC);
            }
        }
        int rc = sqlite3_step(stmt);
        // A statement must be reset before it can be bound again. Clearing the bindings then drops
        // the pointers into the map and the key.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
        if (rc != SQLITE_DONE) return failed();
    }
    if (sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) return failed();
    return true;
}

// True means nothing is left to write. After a failed write the keys stay in dirty_, so calling
// again retries them together with newer changes.
bool KeyValueStore::commit(Sync sync) {
    if (state_ == State::Unopened) return true;  // never used: nothing to write
    if (state_ == State::MemoryOnly || state_ == State::ReadOnly) {
        dirty_.clear();  // nowhere to write; the values stay in memory
        return false;
    }
    if (!dirty_.empty()) {
        std::string reason;
        if (!writeChanges(reason)) {
            // Logs the first failure of a row of them, not each retry; the flag falls back after a
            // successful write.
            if (!commitFailing_)
                Log::error(kTag, "cannot write save %s (%s); changes kept in memory, retrying each frame",
                           path_.c_str(), oneLine(reason).c_str());
            commitFailing_ = true;
            return false;
        }
        if (commitFailing_) Log::debug(kTag, "save %s is written again", path_.c_str());
        commitFailing_ = false;
        dirty_.clear();
    }
    // With synchronous=NORMAL a commit in WAL mode may sit in the log unsynced, and a power cut
    // could lose it. The checkpoint moves the log into the file and syncs it. It runs even with no
    // new changes, since earlier commits may still be in the log.
    if (sync == Sync::ToDisk)
        sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
    return true;
}

// Caps the file size so that growing writes fail as on a full disk. It does nothing when values
// live in memory alone, and SQLite won't go below the current size.
void KeyValueStore::limitPagesForTests(int pages) {
    ensureOpen();
    if (!db_) return;
    std::string sql = "PRAGMA max_page_count=" + std::to_string(pages);
    sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
}

// --- values ---------------------------------------------------------------------

void KeyValueStore::set(const std::string& key, Value value) {
    if (writeObserver_) writeObserver_(key);
    ensureOpen();
    auto it = values_.find(key);
    if (it != values_.end() && it->second.index() == value.index()) {
        // Unchanged values cost nothing at commit (NaN compares unequal: that only rewrites it).
        bool same = std::visit(
            [&](const auto& old) { return old == std::get<std::decay_t<decltype(old)>>(value); }, it->second);
        if (same) return;
    }
    values_[key] = std::move(value);
    dirty_.insert(key);
}

// The pointer leads into values_, so use it before the next set, remove or close.
const KeyValueStore::Value* KeyValueStore::find(const std::string& key) {
    ensureOpen();
    auto it = values_.find(key);
    return it == values_.end() ? nullptr : &it->second;
}

void KeyValueStore::setBool(const std::string& key, bool value) {
    set(key, value);
}
// Widened because Value keeps integers as int64_t; getInt() checks the range on the way back.
void KeyValueStore::setInt(const std::string& key, int value) {
    set(key, static_cast<int64_t>(value));
}
void KeyValueStore::setInt64(const std::string& key, int64_t value) {
    set(key, value);
}
void KeyValueStore::setDouble(const std::string& key, double value) {
    set(key, value);
}
void KeyValueStore::setString(const std::string& key, const std::string& value) {
    set(key, value);
}

bool KeyValueStore::has(const std::string& key) {
    return find(key) != nullptr;
}

void KeyValueStore::remove(const std::string& key) {
    if (writeObserver_) writeObserver_(key);
    ensureOpen();
    if (values_.erase(key) > 0) dirty_.insert(key);
}

std::vector<std::string> KeyValueStore::keys() {
    ensureOpen();
    std::vector<std::string> out;
    out.reserve(values_.size());
    for (const auto& kv : values_) out.push_back(kv.first);
    return out;
}

// Conversions between stored types:
//   bool   <- int/double: non-zero; string: "true"/"false" (any case) or a number.
//   int    <- bool: 0/1; double: truncated toward zero; string: an integer or a
//             decimal number. Values outside the target's range yield the default.
//   double <- bool: 0/1; int; string: a decimal number.
//   string <- bool: "true"/"false"; int: decimal; double: shortest exact text.
// Anything else (a word read as a number, NaN read as an integer) yields the default.

bool KeyValueStore::getBool(const std::string& key, bool def) {
    const Value* v = find(key);
    if (!v) return def;
    if (auto b = std::get_if<bool>(v)) return *b;
    if (auto i = std::get_if<int64_t>(v)) return *i != 0;
    if (auto d = std::get_if<double>(v)) return std::isnan(*d) ? def : *d != 0.0;
    std::string s = trimmed(std::get<std::string>(*v));
    // tolower is undefined for negative values, which a plain char above 127 can be, hence the
    // cast.
    for (auto& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (s == "true") return true;
    if (s == "false") return false;
    double d;
    // " TRUE " is caught above; here "2" gives true, "0.0" gives false, and "yes" or "nan" give
    // the default.
    if (parseDouble(s, d) && !std::isnan(d)) return d != 0.0;
    return def;
}

int64_t KeyValueStore::getInt64(const std::string& key, int64_t def) {
    const Value* v = find(key);
    if (!v) return def;
    if (auto b = std::get_if<bool>(v)) return *b ? 1 : 0;
    if (auto i = std::get_if<int64_t>(v)) return *i;
    int64_t out;
    if (auto d = std::get_if<double>(v)) return doubleToInt64(*d, out) ? out : def;
    const auto& s = std::get<std::string>(*v);
    // Tried before the double because a double can't hold all large integers: "9007199254740993"
    // is exact here but would lose its last digit below.
    if (parseInt64(s, out)) return out;
    double d;
    // Catches text such as "3.7", which gives 3, and "1e3", which gives 1000. A number beyond the
    // 64-bit range fails both ways and gives the default.
    if (parseDouble(s, d) && doubleToInt64(d, out)) return out;
    return def;
}

int KeyValueStore::getInt(const std::string& key, int def) {
    if (!has(key)) return def;
    // A sentinel outside the int range tells "no integer value" apart from a stored one.
    constexpr int64_t kNone = INT64_MIN;
    int64_t v = getInt64(key, kNone);
    // Test before the cast, which would change the value: a stored 3000000000 is above INT_MAX and
    // gives the default. A stored INT64_MIN equals the sentinel, but it is out of int range
    // anyway.
    if (v == kNone || v < INT_MIN || v > INT_MAX) return def;
    return static_cast<int>(v);
}

double KeyValueStore::getDouble(const std::string& key, double def) {
    const Value* v = find(key);
    if (!v) return def;
    if (auto b = std::get_if<bool>(v)) return *b ? 1.0 : 0.0;
    // Integers beyond 2^53 may be rounded to the nearest double.
    if (auto i = std::get_if<int64_t>(v)) return static_cast<double>(*i);
    // A stored NaN is returned as it is, unlike in getBool() and getInt64(), which give the
    // default for it.
    if (auto d = std::get_if<double>(v)) return *d;
    double out;
    return parseDouble(std::get<std::string>(*v), out) ? out : def;
}

std::string KeyValueStore::getString(const std::string& key, const std::string& def) {
    const Value* v = find(key);
    if (!v) return def;
    if (auto b = std::get_if<bool>(v)) return *b ? "true" : "false";
    if (auto i = std::get_if<int64_t>(v)) return std::to_string(*i);
    // The shortest form may drop the point or use an exponent: 5.0 gives "5" and 100000.0 gives
    // "1e+05".
    if (auto d = std::get_if<double>(v)) return doubleToString(*d);
    return std::get<std::string>(*v);
}

}  // namespace engine
