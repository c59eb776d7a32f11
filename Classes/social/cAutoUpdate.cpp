#include "social/cAutoUpdate.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

#include "core/OpenableLink.h"
#include "core/cUtils.h"
#include "engine/log.h"

namespace {

constexpr const char* kTag = "cAutoUpdate";

// atoi's reading (leading digits, none gives 0) without its undefined
// behaviour on a number too long for an int, which a server could send.
long partValue(const std::string& part) {
    const long value = std::strtol(part.c_str(), nullptr, 10);
    return std::min<long>(std::max<long>(value, INT_MIN), INT_MAX);
}

std::vector<long> partsOf(const std::string& version) {
    std::vector<long> parts;
    for (const std::string& part : cUtils::split(version, ".")) parts.push_back(partValue(part));
    return parts;
}

}  // namespace

cAutoUpdate* cAutoUpdate::s_instance = nullptr;

cAutoUpdate* cAutoUpdate::GetInstance() {
    if (!s_instance) s_instance = new cAutoUpdate();
    return s_instance;
}

void cAutoUpdate::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

bool cAutoUpdate::isNewVersion() const {
    if (m_skip || m_serverVersion.empty()) return false;
    return checkVersion(BUILT_IN_VERSION, m_serverVersion);
}

bool cAutoUpdate::checkVersion(const std::string& first, const std::string& second) {
    const std::vector<long> a = partsOf(first);
    const std::vector<long> b = partsOf(second);
    if (a.size() != 3 && a.size() != 4) return true;
    for (size_t i = 0; i < a.size(); ++i) {
        const long other = i < b.size() ? b[i] : 0;
        if (a[i] != other) return a[i] < other;
    }
    return false;
}

void cAutoUpdate::setUpdateLink(const std::string& link) {
    if (isOpenableLink(link)) {
        m_updateLink = link;
        return;
    }
    m_updateLink.clear();
    engine::Log::error(kTag, "an update link that is neither https:// nor market:// is not kept");
}
