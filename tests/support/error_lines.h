#pragma once
// The error lines a run logged, one "tag: message" a line, but for pictures
// not found: the screens' images are generated art, which the suites that
// use this do not depend on.

#include <string>

#include "engine/log.h"

inline std::string errorLinesButMissingImages(const engine::LogCapture& logs) {
    std::string out;
    for (const engine::LogRecord& r : logs.records()) {
        if (r.level != engine::LogLevel::Error) continue;
        if (r.tag == "texture" && r.message.find("cannot load image") != std::string::npos) continue;
        out += r.tag + ": " + r.message + "\n";
    }
    return out;
}
