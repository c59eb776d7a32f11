#pragma once
// A fresh folder for a test's or a benchmark's files (prefix-XXXXXX, so a
// left-over one says whose it is), removed with everything in it at the end.

#include <stdlib.h>

#include <filesystem>
#include <string>

class ScratchFolder {
  public:
    // Under the system's temporary directory.
    explicit ScratchFolder(const std::string& prefix)
        : ScratchFolder(std::filesystem::temp_directory_path(), prefix) {}
    // Under `parent`, made first if need be.
    ScratchFolder(const std::filesystem::path& parent, const std::string& prefix) {
        std::error_code ec;
        std::filesystem::create_directories(parent, ec);
        std::string pattern = (parent / (prefix + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const std::string& name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};
