#include "core/StoredIdList.h"

#include <algorithm>

#include "engine/key_value_store.h"
#include "engine/log.h"

namespace {
constexpr char kSeparator = ',';
}

StoredIdList::StoredIdList(const char* key, std::size_t maxIds, Validator isValid, const char* logTag,
                           const char* what)
    : m_key(key), m_maxIds(maxIds), m_isValid(isValid), m_logTag(logTag), m_what(what) {}

void StoredIdList::load() {
    m_ids.clear();
    const std::string stored = engine::KeyValueStore::instance().getString(m_key, "");
    std::size_t refused = 0;
    std::size_t start = 0;
    while (start <= stored.size() && !stored.empty()) {
        std::size_t end = stored.find(kSeparator, start);
        if (end == std::string::npos) end = stored.size();
        std::string id = stored.substr(start, end - start);
        if (m_isValid(id))
            m_ids.push_back(std::move(id));
        else
            ++refused;
        start = end + 1;
    }
    if (refused > 0)
        engine::Log::error(m_logTag, "%s held %zu malformed %s; they are dropped", m_key, refused, m_what);
    while (m_ids.size() > m_maxIds) m_ids.pop_front();
}

bool StoredIdList::contains(const std::string& id) const {
    return std::find(m_ids.begin(), m_ids.end(), id) != m_ids.end();
}

void StoredIdList::add(const std::string& id) {
    if (!m_isValid(id) || id.find(kSeparator) != std::string::npos || contains(id)) return;
    m_ids.push_back(id);
    while (m_ids.size() > m_maxIds) m_ids.pop_front();
    store();
}

void StoredIdList::store() const {
    std::string joined;
    for (const std::string& id : m_ids) {
        if (!joined.empty()) joined += kSeparator;
        joined += id;
    }
    engine::KeyValueStore::instance().setString(m_key, joined);
}
