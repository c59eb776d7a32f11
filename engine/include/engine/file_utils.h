#pragma once
// Finding and reading the game's files, and the one directory it may write to.
//
// Relative names are looked up in the search paths, in order; relative search
// paths are taken from the resource root (the directory that holds "res").
// With no search path set, the resource root itself is searched. Names come
// from data files too, so a relative name whose ".." parts would climb out of
// the search path is refused with a log line. Absolute names are used as they are.

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class FileUtils {
  public:
    // The running runtime's.
    static FileUtils& instance();

    FileUtils();

    // --- where assets are looked up ---------------------------------------
    void setResourceRoot(const std::string& dir);
    const std::string& resourceRoot() const { return resourceRoot_; }  // ends with '/'
    void setSearchPaths(const std::vector<std::string>& paths);
    void addSearchPath(const std::string& path);
    // As given by the caller.
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // Absolute path of `name`: absolute names pass through; otherwise the first
    // search path holding a regular file of that name. Empty when none does
    // or the name is refused.
    std::string fullPathForFilename(const std::string& name);
    // Found paths are cached; call this after files appear or move.
    void purgeCachedEntries();
    bool exists(const std::string& name);

    // The whole file, binary. False / nullopt when it can't be found or read.
    bool readFile(const std::string& name, std::string& out);
    std::optional<std::vector<uint8_t>> readBytes(const std::string& name);

    // --- where the game may write -------------------------------------------
    // Creates the directory (and its parents) when missing; false and an error
    // line when that fails (the path is kept all the same).
    bool setWritableDirectory(const std::string& dir);
    // Always ends with '/'. Unless set, "<current directory>/userdata/".
    std::string writableDirectory();
    // Writes the whole file atomically: a temporary file beside it, flushed to
    // disk, then renamed over `path`. A relative path is taken from the
    // writable directory. On failure the old file is untouched.
    bool writeFile(const std::string& path, const std::string& data);
    bool writeFile(const std::string& path, const uint8_t* data, std::size_t size);

    // Joins and normalises ("a//b/./c" -> "a/b/c"); nullopt when ".." would
    // climb above the start of `relative`.
    static std::optional<std::string> normaliseRelative(const std::string& relative);
    static bool isAbsolute(const std::string& path) { return !path.empty() && path[0] == '/'; }
    // Creates `dir` and its missing parents.
    static bool makeDirectories(const std::string& dir);

  private:
    std::string resolveSearchRoot(const std::string& path) const;
    bool readWhole(const std::string& name, std::string* text, std::vector<uint8_t>* bytes);

    std::string resourceRoot_;
    std::vector<std::string> searchPaths_;
    std::vector<std::string> searchRoots_;  // resolved, each ending with '/'
    std::unordered_map<std::string, std::string> found_;
    std::set<std::string> refused_;  // names already logged as refused
    std::string writableDir_;
};

}  // namespace engine
