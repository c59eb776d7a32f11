#include "snapshots.h"

#include <cstdio>
#include <filesystem>

Snapshots::Snapshots(const GameLibrary& game, const Options& opt)
    : game_(game), lastFile_(opt.snapshotFile), every_(opt.snapshotEvery), dir_(opt.snapshotDir) {}

bool Snapshots::prepare(std::string& error) {
    if (every_ <= 0) return true;
    std::error_code ec;
    std::filesystem::create_directories(dir_, ec);
    if (ec || !std::filesystem::is_directory(dir_)) {
        error = "cannot make the snapshot folder " + dir_ + (ec ? ": " + ec.message() : std::string());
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
    if (every_ <= 0) return;
    const uint64_t frame = game_.frameCount();
    // A paused director (in the background) does not advance: no duplicates.
    if (frame == 0 || frame == lastWritten_ || frame % static_cast<uint64_t>(every_) != 0) return;
    lastWritten_ = frame;
    const std::string path = dir_ + "/" + frameFileName(frame);
    if (game_.writeFramePng(path.c_str()) != 0) {
        std::fprintf(stderr, "lawn: cannot write %s\n", path.c_str());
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
    if (every_ > 0)
        std::fprintf(stderr, "lawn: wrote %ld snapshot%s (every %ld frames) to %s\n", written_,
                     written_ == 1 ? "" : "s", every_, dir_.c_str());
    return ok_;
}
