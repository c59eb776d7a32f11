#include "script_record.h"

#include <cerrno>
#include <cstring>

ScriptRecorder::~ScriptRecorder() {
    // Covers a recording that finish never closed; it then has no end line.
    if (file_) std::fclose(file_);
}

bool ScriptRecorder::open(const std::string& path, const std::string& replay, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) {
        error = "cannot write the recording " + path + ": " + std::strerror(errno);
        return false;
    }
    path_ = path;
    std::fprintf(file_,
                 "# lawn input recording: <frame> <event>, points in design space (docs/scripts.md)\n"
                 "# replay it with: %s\n",
                 replay.c_str());
    return true;
}

void ScriptRecorder::record(const ScriptEvent& event) {
    if (file_) std::fprintf(file_, "%s\n", scriptLine(event).c_str());
}

bool ScriptRecorder::finish(uint64_t framesRun, std::string& error) {
    // Nothing is open when no recording was asked for, which counts as success.
    if (!file_) return true;
    std::fprintf(file_, "%s\n", scriptEndLine(framesRun).c_str());
    const bool written = !std::ferror(file_);
    // Closing flushes buffered text, so a full disk may show only here; both results are checked.
    const int closed = std::fclose(file_);
    file_ = nullptr;
    if (!written || closed != 0) {
        error = "cannot write the recording " + path_ + ": " + std::strerror(errno);
        return false;
    }
    return true;
}
