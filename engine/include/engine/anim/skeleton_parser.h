#pragma once
// Reads skeleton export files (JSON, docs/assets.md). Strict: any
// element that is missing, of the wrong type, out of range or unknown rejects
// the whole file, with a message giving its place (such as
// `armatures[0] "walker": movements[1] "walk": events[0].frame: 40 is outside 0..29`).

#include <cstddef>
#include <optional>
#include <string>

#include "engine/anim/skeleton_data.h"

namespace engine {

class SkeletonParser {
  public:
    // Limits that keep junk files from asking for absurd work.
    static constexpr int kMaxDuration = 100000;  // frames in one movement
    static constexpr float kMaxSpeed = 100.f;    // a movement's own speed factor
    static constexpr std::size_t kMaxBones = 512;
    static constexpr std::size_t kMaxDisplays = 256;
    static constexpr std::size_t kMaxMovements = 512;

    // Parses a file held in memory (it need not end with a NUL). On failure
    // returns nullopt and, when `error` is given, says what is wrong.
    static std::optional<SkeletonFile> parse(const char* data, std::size_t size,
                                             std::string* error = nullptr);
    static std::optional<SkeletonFile> parse(const std::string& text, std::string* error = nullptr) {
        return parse(text.data(), text.size(), error);
    }
};

}  // namespace engine
