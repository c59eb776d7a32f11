#include "core/OpenableLink.h"

namespace {

bool hasPrefix(const std::string& text, const char* prefix) {
    return text.rfind(prefix, 0) == 0;
}

bool hasSpaceOrControl(const std::string& text) {
    for (unsigned char c : text)
        if (c <= 0x20 || c == 0x7f) return true;
    return false;
}

}  // namespace

bool isOpenableLink(const std::string& link) {
    const bool scheme = hasPrefix(link, "https://") || hasPrefix(link, "market://");
    return scheme && link.find("://") + 3 < link.size() && !hasSpaceOrControl(link);
}
