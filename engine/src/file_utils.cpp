/*
 * Finds, reads and writes files for the engine. Relative names are normalised and looked up in the
 * search roots in order, and hits are remembered in found_ until the search paths change or a file
 * is written. Relative writes go below the writable directory, which is created on first use if
 * none was set. Writes fill a temporary file and rename it over the target, so a reader sees the
 * old content or the new, not a part.
 */
#include "engine/file_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

constexpr const char* kTag = "files";

// Roots are joined to names by plain concatenation, so each must end in a slash. An empty string
// becomes "/".
std::string withSlash(std::string dir) {
    if (dir.empty() || dir.back() != '/') dir += '/';
    return dir;
}

std::string currentDirectory() {
    std::string buf(4096, '\0');
    if (!::getcwd(buf.data(), buf.size())) return "/";
    buf.resize(std::strlen(buf.c_str()));
    return withSlash(buf);
}

std::string absoluteFrom(const std::string& base, const std::string& path) {
    return FileUtils::isAbsolute(path) ? path : base + path;
}

bool isRegularFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool isDirectory(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// write() may take fewer bytes than asked or be interrupted by a signal, so it is repeated until
// nothing is left.
bool writeAll(int fd, const uint8_t* data, std::size_t size) {
    while (size > 0) {
        ssize_t n = ::write(fd, data, size);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data += n;
        size -= static_cast<std::size_t>(n);
    }
    return true;
}

// "/a/b" gives "/a", "/a" gives "/", and a bare "a" gives ".".
std::string parentOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    if (slash == std::string::npos) return ".";
    if (slash == 0) return "/";
    return path.substr(0, slash);
}

}  // namespace

FileUtils& FileUtils::instance() {
    return Runtime::get("FileUtils").files();
}

FileUtils::FileUtils() : resourceRoot_(currentDirectory()) {}

// Resolves "." and ".." as text, without touching the disk. "a/./b//../c" becomes "a/c", while
// "a/../../b" gives nullopt because the second ".." has nothing left to pop. An empty result, as
// from "a/..", means the root itself, and callers must handle it.
std::optional<std::string> FileUtils::normaliseRelative(const std::string& relative) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= relative.size()) {
        std::size_t end = relative.find('/', start);
        if (end == std::string::npos) end = relative.size();
        std::string part = relative.substr(start, end - start);
        if (part == "..") {
            if (parts.empty()) return std::nullopt;
            parts.pop_back();
        } else if (!part.empty() && part != ".") {
            parts.push_back(std::move(part));
        }
        start = end + 1;
    }
    std::string out;
    for (const auto& p : parts) {
        if (!out.empty()) out += '/';
        out += p;
    }
    return out;
}

bool FileUtils::makeDirectories(const std::string& dir) {
    if (dir.empty()) return false;
    std::string path;
    std::size_t pos = 0;
    while (pos != std::string::npos) {
        // Searching from pos + 1 skips a leading slash. "/a/b" creates "/a" and then, once find()
        // returns npos, the whole path.
        pos = dir.find('/', pos + 1);
        path = dir.substr(0, pos);
        if (path.empty() || path == "/") continue;
        if (::mkdir(path.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    // EEXIST is also reported for an ordinary file, so the final check confirms that a directory
    // is really there.
    return isDirectory(dir);
}

void FileUtils::setResourceRoot(const std::string& dir) {
    resourceRoot_ = withSlash(absoluteFrom(currentDirectory(), dir.empty() ? "." : dir));
    // Relative search paths hang off the resource root, so they are resolved again; this also
    // clears the remembered locations.
    setSearchPaths(searchPaths_);
}

std::string FileUtils::resolveSearchRoot(const std::string& path) const {
    return withSlash(absoluteFrom(resourceRoot_, path));
}

void FileUtils::setSearchPaths(const std::vector<std::string>& paths) {
    searchPaths_ = paths;
    searchRoots_.clear();
    for (const auto& p : searchPaths_) searchRoots_.push_back(resolveSearchRoot(p));
    purgeCachedEntries();
}

void FileUtils::addSearchPath(const std::string& path) {
    searchPaths_.push_back(path);
    searchRoots_.push_back(resolveSearchRoot(path));
    purgeCachedEntries();
}

void FileUtils::purgeCachedEntries() {
    found_.clear();
}

std::string FileUtils::fullPathForFilename(const std::string& name) {
    if (name.empty()) return {};
    // Absolute names come back as given, without a check that the file exists; exists() does that
    // check itself.
    if (isAbsolute(name)) return name;
    if (auto hit = found_.find(name); hit != found_.end()) return hit->second;

    auto relative = normaliseRelative(name);
    if (!relative) {
        // refused_ remembers each rejected name, so a name asked for every frame is logged once.
        if (refused_.insert(name).second)
            Log::error(kTag, "refusing file name \"%s\": it leaves the search paths", name.c_str());
        return {};
    }
    if (relative->empty()) return {};
    const std::vector<std::string> rootOnly{resourceRoot_};
    // The first root that has the file wins, so earlier search paths override later ones. With no
    // search paths, the resource root alone is tried. A miss is not remembered, so a file that
    // appears later is found.
    for (const auto& root : searchRoots_.empty() ? rootOnly : searchRoots_) {
        std::string candidate = root + *relative;
        if (isRegularFile(candidate)) {
            found_.emplace(name, candidate);
            return candidate;
        }
    }
    return {};
}

bool FileUtils::exists(const std::string& name) {
    std::string path = fullPathForFilename(name);
    return !path.empty() && isRegularFile(path);
}

// Callers pass either text or bytes, not both, since filling text moves the data away. On failure
// neither is changed.
bool FileUtils::readWhole(const std::string& name, std::string* text, std::vector<uint8_t>* bytes) {
    for (int attempt = 0; attempt < 2; ++attempt) {
        bool cached = found_.count(name) > 0;
        std::string path = fullPathForFilename(name);
        if (path.empty()) return false;
        std::FILE* f = std::fopen(path.c_str(), "rb");
        if (!f) {
            // A cached location may be stale: look again once.
            if (cached) {
                found_.erase(name);
                continue;
            }
            // A missing file is an ordinary answer and stays quiet; other errors, such as denied
            // permission, are logged.
            if (errno != ENOENT) Log::error(kTag, "cannot open %s: %s", path.c_str(), std::strerror(errno));
            return false;
        }
        std::string data;
        char buf[64 * 1024];
        std::size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) data.append(buf, n);
        bool failed = std::ferror(f) != 0;
        std::fclose(f);
        if (failed) {
            Log::error(kTag, "cannot read %s", path.c_str());
            return false;
        }
        if (text) *text = std::move(data);
        if (bytes) bytes->assign(data.begin(), data.end());
        return true;
    }
    return false;
}

bool FileUtils::readFile(const std::string& name, std::string& out) {
    return readWhole(name, &out, nullptr);
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(const std::string& name) {
    std::vector<uint8_t> out;
    if (!readWhole(name, nullptr, &out)) return std::nullopt;
    return out;
}

bool FileUtils::setWritableDirectory(const std::string& dir) {
    // The directory is stored even when creating it fails, so writableDirectory() does not try
    // again by itself.
    writableDir_ = withSlash(absoluteFrom(currentDirectory(), dir.empty() ? "." : dir));
    if (!makeDirectories(writableDir_)) {
        Log::error(kTag, "cannot create the writable directory %s: %s", writableDir_.c_str(),
                   std::strerror(errno));
        return false;
    }
    return true;
}

std::string FileUtils::writableDirectory() {
    if (writableDir_.empty()) setWritableDirectory(currentDirectory() + "userdata/");
    return writableDir_;
}

bool FileUtils::writeFile(const std::string& path, const std::string& data) {
    return writeFile(path, reinterpret_cast<const uint8_t*>(data.data()), data.size());
}

bool FileUtils::writeFile(const std::string& path, const uint8_t* data, std::size_t size) {
    std::string target = path;
    if (!isAbsolute(path)) {
        auto relative = normaliseRelative(path);
        // An empty result is refused too, because it would name the writable directory rather than
        // a file in it.
        if (!relative || relative->empty()) {
            Log::error(kTag, "refusing to write \"%s\": it leaves the writable directory", path.c_str());
            return false;
        }
        target = writableDirectory() + *relative;
    }
    static unsigned counter = 0;
    // The temporary file sits beside its target, because rename() cannot cross file systems. The
    // process id and counter keep its name apart from those of other processes and earlier writes.
    std::string temp = target + ".tmp-" + std::to_string(::getpid()) + "-" + std::to_string(++counter);

    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        Log::error(kTag, "cannot write %s: %s", target.c_str(), std::strerror(errno));
        return false;
    }
    // The data is synced before the rename; otherwise a power cut could leave the new name
    // pointing at incomplete content.
    bool ok = writeAll(fd, data, size) && ::fsync(fd) == 0;
    // Saved at once, since close() and unlink() can overwrite errno before it is logged.
    int err = errno;
    ok = (::close(fd) == 0) && ok;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) {
        ok = false;
        err = errno;
    }
    if (!ok) {
        ::unlink(temp.c_str());
        Log::error(kTag, "cannot write %s: %s", target.c_str(), std::strerror(err));
        return false;
    }
    // Make the rename itself survive a power cut.
    int dirFd = ::open(parentOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0) {
        ::fsync(dirFd);
        ::close(dirFd);
    }
    // The new file may lie in an earlier search root than a remembered one of the same name, so
    // the lookups must start afresh.
    purgeCachedEntries();
    return true;
}

}  // namespace engine
