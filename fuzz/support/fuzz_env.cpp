#include "fuzz_env.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"

// The sanitizer options every target runs with, however it is started: stop at
// the first undefined behaviour of our own, and skip the one third-party report
// listed in ubsan.supp.
extern "C" const char* __ubsan_default_options() {
    return "halt_on_error=1:print_stacktrace=1:suppressions=" LAWN_FUZZ_UBSAN_SUPPRESSIONS;
}

namespace fuzzenv {
namespace {

// Memory-backed when the machine has it: some targets write a file on every input.
std::string scratchBase() {
    if (const char* dir = std::getenv("TMPDIR"); dir && *dir) return dir;
    if (::access("/dev/shm", W_OK) == 0) return "/dev/shm";
    return "/tmp";
}

// Made once and never freed, so the clean-up at exit can still read it.
const std::string* g_root = nullptr;

void removeScratch() {
    std::error_code ec;
    if (g_root) std::filesystem::remove_all(*g_root, ec);
}

}  // namespace

void start() {
    // Made once and never destroyed: the process ends with the fuzzer.
    static const engine::Runtime* const runtime = [] {
        engine::Log::setSink([](const engine::LogRecord&) {});
        return new engine::Runtime();
    }();
    (void)runtime;
}

const std::string& scratchRoot() {
    start();
    if (!g_root) {
        std::string pattern = scratchBase() + "/lawn-fuzz-XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("cannot make a scratch folder for the fuzz target");
            std::abort();
        }
        engine::FileUtils& files = engine::FileUtils::instance();
        files.setResourceRoot(pattern);
        files.setSearchPaths({});
        files.setWritableDirectory(pattern);
        g_root = new std::string(pattern);
        std::atexit(removeScratch);
    }
    return *g_root;
}

void writeAsset(const std::string& name, const uint8_t* data, std::size_t size) {
    const std::filesystem::path path = std::filesystem::path(scratchRoot()) / name;
    std::filesystem::create_directories(path.parent_path());
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f || (size && std::fwrite(data, 1, size, f) != size) || std::fclose(f) != 0) {
        std::perror(path.c_str());
        std::abort();
    }
}

}  // namespace fuzzenv
