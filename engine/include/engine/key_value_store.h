#pragma once
// The persistent typed key/value store (the game's save).
//
// Every set lands in memory at once; commit() writes all changes since the
// last commit to the SQLite database in one transaction. The director commits
// at the end of every frame, when the app goes to the background and at exit,
// so the game never flushes: a crash loses at most the current frame's writes
// and the file always holds whole frames.
//
// The database runs in WAL mode with synchronous=NORMAL and an exclusive lock:
// a commit is one append to the log with no fsync, cheap enough for a frame;
// it is atomic always and survives a crash of the process at once; a power cut
// can cost the last few commits but never tears one. commit(Sync::ToDisk) and
// close() also checkpoint the log into the database with fsync.
//
// A database SQLite calls corrupt, or that is not ours, is renamed aside
// ("<file>.corrupt-<n>", never deleted) with one error line, and a fresh one
// takes its place. A database that can't be opened or written at all (missing
// directory, locked by another process) is left alone: one error line, and the
// values live in memory for this run. A save that may be read but not written
// (a read-only file, folder or medium) is loaded from a copy in the temporary
// directory, since SQLite must write beside a log-mode database even to read
// it: one warning line, and the game plays on without keeping its progress.
// Every line the store logs is one line, whatever SQLite's text holds.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class KeyValueStore {
  public:
    enum class Sync { Normal, ToDisk };

    // The running runtime's store, opened on first use at
    // "<writable directory>/save.db"; the runtime closes it when it stops.
    static KeyValueStore& instance();
    static constexpr const char* kDefaultFileName = "save.db";

    KeyValueStore();
    ~KeyValueStore();  // commits
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    // Opens (or creates) the database at `path`, committing and closing any
    // open one first, and loads every value.
    void open(const std::string& path);
    // Commits, then closes. The next use opens the default file again.
    void close();
    bool isOpen() const { return state_ != State::Unopened; }
    // True when values reach a database file; false when they live in memory only.
    bool isPersistent() const { return state_ == State::Persistent; }
    // True when the values were loaded from a save this process may not write.
    bool isReadOnly() const { return state_ == State::ReadOnly; }
    const std::string& path() const { return path_; }

    // A missing key yields `def`; a value stored with another type is converted
    // when that makes sense (see the .cpp) and yields `def` otherwise.
    bool getBool(const std::string& key, bool def = false);
    int getInt(const std::string& key, int def = 0);
    int64_t getInt64(const std::string& key, int64_t def = 0);
    double getDouble(const std::string& key, double def = 0.0);
    std::string getString(const std::string& key, const std::string& def = "");

    void setBool(const std::string& key, bool value);
    void setInt(const std::string& key, int value);
    void setInt64(const std::string& key, int64_t value);
    void setDouble(const std::string& key, double value);
    void setString(const std::string& key, const std::string& value);

    bool has(const std::string& key);
    void remove(const std::string& key);
    std::vector<std::string> keys();

    // Writes every change since the last commit in one transaction; does
    // nothing when nothing changed (nor opens the store when it was never
    // used). False when the write failed: the changes stay pending and the
    // next commit tries again (one error line until it works again); false
    // too for a store that lives in memory only or was loaded read-only.
    // Sync::ToDisk also moves the log into the database file with fsync: for
    // going to the background.
    bool commit(Sync sync = Sync::Normal);
    bool hasPendingChanges() const { return !dirty_.empty(); }

    // Caps the database size so tests can make commits fail as on a full disk.
    void limitPagesForTests(int pages);
    // Called with the key at every set and remove, before it takes effect, so
    // a test can stop the process between two writes of one frame; null: none.
    void setWriteObserverForTests(std::function<void(const std::string& key)> observer) {
        writeObserver_ = std::move(observer);
    }

  private:
    using Value = std::variant<bool, int64_t, double, std::string>;
    enum class State { Unopened, Persistent, ReadOnly, MemoryOnly };
    enum class OpenResult { Ok, Corrupt, Unusable };

    void ensureOpen();
    void set(const std::string& key, Value value);
    const Value* find(const std::string& key);
    OpenResult openDatabase(const std::string& file, std::string& reason);
    void openReadOnly();
    OpenResult loadCopy(std::string& reason);
    OpenResult loadAll(std::string& reason);
    // After a load that dropped rows of the save: keeps a byte-for-byte copy
    // of the file beside it, and has the next commit delete those rows.
    void setAsideDroppedRows();
    void closeDatabase();
    bool moveAside(std::string& movedTo, bool hadLog);
    bool writeChanges(std::string& reason);

    State state_ = State::Unopened;
    std::string path_;
    sqlite3* db_ = nullptr;
    sqlite3_stmt* upsert_ = nullptr;
    sqlite3_stmt* erase_ = nullptr;
    std::map<std::string, Value> values_;
    std::set<std::string> dirty_;  // keys changed since the last commit; absent from values_ = removed
    std::vector<std::string> droppedKeys_;  // rows the last load could not read and left out
    bool commitFailing_ = false;
    std::function<void(const std::string& key)> writeObserver_;
};

}  // namespace engine
