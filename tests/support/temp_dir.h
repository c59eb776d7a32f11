#pragma once
// A fresh directory per test under <build>/test-tmp, removed with everything in
// it afterwards; and whole-file helpers for the files tests write and check.

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "scratch_folder.h"

class TempDir : public ScratchFolder {
  public:
    TempDir() : ScratchFolder(std::filesystem::path(LAWN_BINARY_DIR) / "test-tmp", "dir") {}
};

inline std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline void writeAll(const std::string& path, const std::string& data) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(data.data(), static_cast<std::streamsize>(data.size()));
}

// The engine suites name these through their own namespace.
namespace enginetest {
using ::readAll;
using ::TempDir;
using ::writeAll;
}  // namespace enginetest
