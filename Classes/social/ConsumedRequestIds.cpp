/*
 * Keeps a bounded record of used request ids as one comma-joined string in the key/value store.
 * load fills the deque and must come before add, since add rewrites the whole stored string from
 * memory.
 */
#include "social/ConsumedRequestIds.h"

#include <algorithm>

#include "engine/key_value_store.h"
#include "engine/log.h"
#include "social/SocialIds.h"
#include "social/SocialSaveKeys.h"

namespace {
constexpr char kSeparator = ',';
}

void ConsumedRequestIds::load() {
    m_ids.clear();
    const std::string stored = engine::KeyValueStore::instance().getString(KEY_CONSUMED_GIFT_REQUESTS, "");
    std::size_t refused = 0;
    std::size_t start = 0;
    // For "a,b" the passes start at 0 and 2, then start is 4, past the size of 3, and the loop
    // ends; the empty check keeps an empty store from yielding one empty id.
    while (start <= stored.size() && !stored.empty()) {
        std::size_t end = stored.find(kSeparator, start);
        if (end == std::string::npos) end = stored.size();
        std::string id = stored.substr(start, end - start);
        if (isSafeSocialId(id))
            m_ids.push_back(std::move(id));
        else
            ++refused;
        start = end + 1;
    }
    if (refused > 0)
        engine::Log::error("FacebookManager", "%s held %zu malformed request ids; they are dropped",
                           KEY_CONSUMED_GIFT_REQUESTS, refused);
    while (m_ids.size() > MAX_IDS) m_ids.pop_front();
}

bool ConsumedRequestIds::contains(const std::string& requestId) const {
    return std::find(m_ids.begin(), m_ids.end(), requestId) != m_ids.end();
}

void ConsumedRequestIds::add(const std::string& requestId) {
    // A repeated id keeps its place in the age order and causes no write.
    if (!isSafeSocialId(requestId) || contains(requestId)) return;
    m_ids.push_back(requestId);
    while (m_ids.size() > MAX_IDS) m_ids.pop_front();
    store();
}

void ConsumedRequestIds::store() const {
    std::string joined;
    for (const std::string& id : m_ids) {
        if (!joined.empty()) joined += kSeparator;
        joined += id;
    }
    engine::KeyValueStore::instance().setString(KEY_CONSUMED_GIFT_REQUESTS, joined);
}
