#include "core/cUserProfiles.h"

#include <utility>

#include "core/GameApplication.h"
#include "core/TrackingManager.h"
#include "engine/key_value_store.h"

namespace {

constexpr const char* kPhoneIdKey = "phoneUDID";
constexpr const char* kServerIdKey = "ServerUDID";

// Device names are the owner's own words ("Ana's phone & tablet"): left as
// they are, a "&" or "=" would start a parameter of its own in the query.
std::string encodeQueryValue(const std::string& text) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (unsigned char c : text) {
        const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                c == '-' || c == '.' || c == '_' || c == '~';
        if (unreserved) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0x0F]);
        }
    }
    return out;
}

}  // namespace

cUserProfiles* cUserProfiles::s_instance = nullptr;

cUserProfiles* cUserProfiles::getInstance() {
    if (!s_instance) s_instance = new cUserProfiles();
    return s_instance;
}

void cUserProfiles::destroyInstance() {
    // Deleting null does nothing, and clearing the pointer lets the next getInstance() build a new
    // profile that reads the store again.
    delete s_instance;
    s_instance = nullptr;
}

cUserProfiles::cUserProfiles() {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    m_phoneUDID = store.getString(kPhoneIdKey, "");
    m_serverUDID = store.getString(kServerIdKey, "");
}

cUserProfiles::cUserProfiles(std::string userName, int rank, int rowScore)
    : m_rank(rank), m_userName(std::move(userName)), m_score(rowScore) {}

void cUserProfiles::setScore(int kind, int value) {
    if (kind >= 0 && kind < SCORE_KINDS) m_scores[kind] = value;
}

int cUserProfiles::getScore(int kind) const {
    return kind >= 0 && kind < SCORE_KINDS ? m_scores[kind] : 0;
}

std::string cUserProfiles::getPhoneUDID() {
    if (m_phoneUDID.empty()) {
        GameApplication* app = GameApplication::getInstance();
        if (app) m_phoneUDID = app->getPhoneUID();
        if (!m_phoneUDID.empty()) engine::KeyValueStore::instance().setString(kPhoneIdKey, m_phoneUDID);
    }
    if (!m_phoneUDID.empty()) return m_phoneUDID;
    if (!m_serverUDID.empty()) return m_serverUDID;
    getUDIDFromServer();
    return "";
}

// The name is the owner's personal data: it is neither stored nor handed to
// analytics, which learns only that a name was found.
const std::string& cUserProfiles::getPhoneName() {
    if (m_phoneName.empty()) {
        GameApplication* app = GameApplication::getInstance();
        if (app) m_phoneName = app->getPhoneName();
        if (!m_phoneName.empty()) TrackingManager::logEvent("", "Phone", "", 0);
    }
    return m_phoneName;
}

std::string cUserProfiles::getPhoneUDIDURL() {
    return encodeQueryValue(getPhoneUDID());
}

std::string cUserProfiles::getPhoneNameURL() {
    return encodeQueryValue(getPhoneName());
}
