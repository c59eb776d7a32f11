#include "snapshots.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace {

namespace fs = std::filesystem;

// Whether this process may make files in `folder`, as the kernel decides for
// its effective ids; otherwise the reason.
bool mayCreateIn(const std::string& folder, std::string& why) {
    if (::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0) return true;
    why = std::strerror(errno);
    return false;
}

// Pictures are written beside their file and renamed over it, so what counts
// is that the folder exists and takes new files.
bool canWriteFile(const std::string& file, std::string& error) {
    std::error_code ec;
    std::string why;
    const fs::path parent = fs::path(file).parent_path();
    const std::string folder = parent.empty() ? "." : parent.string();
    const std::string refused = "cannot write the snapshot " + file + ": ";
    if (fs::is_directory(file, ec))
        error = refused + "it is a folder";
    else if (!fs::is_directory(folder, ec))
        error = refused + "there is no folder " + folder;
    else if (!mayCreateIn(folder, why))
        error = refused + why;
    else
        return true;
    return false;
}

}  // namespace

Snapshots::Snapshots(const GameLibrary& game, const Options& opt)
    : game_(game), lastFile_(opt.snapshotFile), every_(opt.snapshotEvery), dir_(opt.snapshotDir) {}

bool Snapshots::prepare(std::string& error) {
    if (!lastFile_.empty() && !canWriteFile(lastFile_, error)) return false;
    if (every_ <= 0) return true;
    std::error_code ec;
    std::string why;
    fs::create_directories(dir_, ec);
    if (ec || !fs::is_directory(dir_)) {
        error = "cannot make the snapshot folder " + dir_ + (ec ? ": " + ec.message() : std::string());
        return false;
    }
    if (!mayCreateIn(dir_, why)) {
        error = "cannot write snapshots into " + dir_ + ": " + why;
        return false;
    }
    return true;
}

std::string Snapshots::frameFileName(uint64_t frame) {
    char name[64];
    std::snprintf(name, sizeof(name), "frame_%06llu.png", static_cast<unsigned long long>(frame));
    return name;
}

void Snapshots::afterFrame() {
    if (every_ <= 0 || everyFailed_) return;
    const uint64_t frame = game_.frameCount();
    // A paused director (in the background) does not advance: no duplicates.
    if (frame == 0 || frame == lastWritten_ || frame % static_cast<uint64_t>(every_) != 0) return;
    lastWritten_ = frame;
    const std::string path = dir_ + "/" + frameFileName(frame);
    if (game_.writeFramePng(path.c_str()) != 0) {
        // Once is enough: the next frames would fail the same way.
        std::fprintf(stderr, "lawn: cannot write %s; no more snapshots into %s this run\n", path.c_str(),
                     dir_.c_str());
        everyFailed_ = true;
        ok_ = false;
        return;
    }
    ++written_;
}

bool Snapshots::finish() {
    if (!lastFile_.empty()) {
        if (game_.writeFramePng(lastFile_.c_str()) != 0) {
            std::fprintf(stderr, "lawn: cannot write %s\n", lastFile_.c_str());
            ok_ = false;
        } else {
            std::fprintf(stderr, "lawn: wrote frame %llu to %s\n",
                         static_cast<unsigned long long>(game_.frameCount()), lastFile_.c_str());
        }
    }
    if (every_ > 0 && !everyFailed_)
        std::fprintf(stderr, "lawn: wrote %ld snapshot%s (every %lld frames) to %s\n", written_,
                     written_ == 1 ? "" : "s", static_cast<long long>(every_), dir_.c_str());
    return ok_;
}
