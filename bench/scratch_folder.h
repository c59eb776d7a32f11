#pragma once
// A fresh folder under the system's temporary directory for a benchmark's
// files, removed with everything in it when the benchmark ends.

#include <stdlib.h>

#include <filesystem>
#include <string>

class ScratchFolder {
  public:
    // `prefix` names the folder (prefix-XXXXXX), so a left-over one says whose it is.
    explicit ScratchFolder(const char* prefix) {
        std::string pattern =
            (std::filesystem::temp_directory_path() / (std::string(prefix) + "-XXXXXX")).string();
        if (::mkdtemp(pattern.data())) path_ = pattern;
    }
    ~ScratchFolder() {
        std::error_code ec;
        if (!path_.empty()) std::filesystem::remove_all(path_, ec);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }
    std::string file(const char* name) const { return path_ + "/" + name; }

  private:
    std::string path_;
};
