#pragma once
// Where a widget's picture comes from: a plain image file (looked up through
// the search paths) or a named frame of a loaded sprite sheet.

#include <string>

namespace engine {

struct ImageSource {
    std::string name;
    bool fromFrame = false;

    ImageSource() = default;
    ImageSource(std::string n, bool frame) : name(std::move(n)), fromFrame(frame) {}
    static ImageSource file(std::string n) { return {std::move(n), false}; }
    static ImageSource frame(std::string n) { return {std::move(n), true}; }

    bool empty() const { return name.empty(); }
    bool operator==(const ImageSource& o) const { return name == o.name && fromFrame == o.fromFrame; }
    bool operator!=(const ImageSource& o) const { return !(*this == o); }
};

}  // namespace engine
