#include "social/FacebookManager.h"

#include <algorithm>
#include <memory>
#include <set>

#include "core/DeploymentSettings.h"
#include "core/cUtils.h"
#include "engine/file_utils.h"
#include "engine/java_bridge.h"
#include "engine/key_value_store.h"
#include "engine/log.h"
#include "platform/HostMethodLog.h"
#include "platform/Platform.h"
#include "social/SocialIds.h"
#include "social/SocialSaveKeys.h"

namespace {

constexpr const char* kTag = "FacebookManager";
constexpr std::size_t kObjectIdDigits = 16;

// The completion tables of every numbered social call, and their one counter.
std::map<uint32_t, std::function<void(bool)>> s_boolCallbacks;
std::map<uint32_t, std::function<void(const std::string&)>> s_stringCallbacks;
uint32_t s_callbackCounter = 0;

std::unique_ptr<FacebookManager>& slot() {
    static std::unique_ptr<FacebookManager> instance;
    return instance;
}

void logMissing(const char* method) {
    logMissingStaticMethod(kTag, FacebookManager::CLASS_PATH, method);
}

// Calls a host method "(I...)V" whose first argument is the current callback
// number (the caller has stored its completion under it), then advances the
// counter. Without the method: the log line, and neither the call nor the advance.
bool callNumbered(const char* method, const char* signature, const std::vector<engine::JavaValue>& more,
                  bool announce) {
    engine::JavaBridge& bridge = engine::JavaBridge::instance();
    engine::JavaMethod found;
    if (!bridge.findStaticMethod(FacebookManager::CLASS_PATH, method, signature, found)) {
        logMissing(method);
        return false;
    }
    if (announce) engine::Log::debug(kTag, "Calling %s java method:", method);
    std::vector<engine::JavaValue> args{engine::JavaValue(static_cast<int32_t>(s_callbackCounter))};
    args.insert(args.end(), more.begin(), more.end());
    bridge.call(found, args);
    ++s_callbackCounter;
    if (announce) engine::Log::debug(kTag, "Completed!");
    return true;
}

// A plain host call; false (with the log line) when the host lacks it.
bool callVoid(const char* method, const char* signature, const std::vector<engine::JavaValue>& args = {}) {
    if (engine::JavaBridge::instance()
            .callStaticVoid(FacebookManager::CLASS_PATH, method, signature, args)
            .found)
        return true;
    logMissing(method);
    return false;
}

bool callBool(const char* method) {
    auto r = engine::JavaBridge::instance().callStaticBool(FacebookManager::CLASS_PATH, method, "()Z");
    if (!r.found) logMissing(method);
    return r.value;
}

// A stored first-seen time; the store is outside data, so anything beyond
// 32 unsigned bits is brought back into them.
uint32_t storedTime(const std::string& key) {
    const int64_t v = engine::KeyValueStore::instance().getInt64(key, 0);
    return static_cast<uint32_t>(v < 0 ? 0 : v > UINT32_MAX ? UINT32_MAX : v);
}

std::string objectIdSetting(const char* name) {
    std::string id = DeploymentSettings::get(name);
    bool digits = id.size() == kObjectIdDigits &&
                  std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
    if (digits) return id;
    if (!id.empty())
        engine::Log::error(kTag, "setting %s is not %zu decimal digits; no request matches it", name,
                           kObjectIdDigits);
    return "";
}

}  // namespace

// --- the instance, its listeners and helpers -------------------------------------

FacebookManager* FacebookManager::getInstance() {
    if (!slot()) slot().reset(new FacebookManager());
    return slot().get();
}

void FacebookManager::destroyInstance() {
    s_boolCallbacks.clear();
    s_stringCallbacks.clear();
    s_callbackCounter = 0;
    slot().reset();
}

FacebookManager::FacebookEventsListener::FacebookEventsListener() {
    FacebookManager::getInstance()->registerListener(this);
}

FacebookManager::FacebookEventsListener::~FacebookEventsListener() {
    FacebookManager::getInstance()->unregisterListener(this);
}

void FacebookManager::registerListener(FacebookEventsListener* listener) {
    m_listeners.push_back(listener);
}

void FacebookManager::unregisterListener(FacebookEventsListener* listener) {
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

FacebookManager::ProfilePictureHelper::ProfilePictureHelper(std::string userId, Completion completion)
    : m_userId(std::move(userId)), m_completion(std::move(completion)) {}

void FacebookManager::ProfilePictureHelper::onResponce(const std::string& answer) {
    if (m_completion) m_completion(m_userId, answer);
}

const std::string& FacebookManager::askLifeObjectId() {
    // Read on first use: the settings file is found once the search paths are set.
    if (m_askLifeObjectId.empty()) m_askLifeObjectId = objectIdSetting(ASK_LIFE_OBJECT_SETTING);
    return m_askLifeObjectId;
}

const std::string& FacebookManager::giveLifeObjectId() {
    if (m_giveLifeObjectId.empty()) m_giveLifeObjectId = objectIdSetting(GIVE_LIFE_OBJECT_SETTING);
    return m_giveLifeObjectId;
}

bool FacebookManager::isAskRequest(const GameRequestRecord& record) {
    const std::string& id = askLifeObjectId();
    return !id.empty() && record.data == id;
}

bool FacebookManager::isGiftRequest(const GameRequestRecord& record) {
    const std::string& id = giveLifeObjectId();
    return !id.empty() && record.data == id;
}

ConsumedRequestIds& FacebookManager::consumedGifts() {
    if (!m_consumedGiftsLoaded) {
        m_consumedGifts.load();
        m_consumedGiftsLoaded = true;
    }
    return m_consumedGifts;
}

// --- the host's answers ----------------------------------------------------------------

std::function<void(bool)> FacebookManager::takeBooleanCallback(uint32_t number) {
    auto it = s_boolCallbacks.find(number);
    if (it == s_boolCallbacks.end()) {
        engine::Log::debug(kTag, "no pending completion numbered %u", number);
        return {};
    }
    std::function<void(bool)> fn = std::move(it->second);
    s_boolCallbacks.erase(it);
    return fn;
}

std::function<void(const std::string&)> FacebookManager::takeStringCallback(uint32_t number) {
    auto it = s_stringCallbacks.find(number);
    if (it == s_stringCallbacks.end()) {
        engine::Log::debug(kTag, "no pending completion numbered %u", number);
        return {};
    }
    std::function<void(const std::string&)> fn = std::move(it->second);
    s_stringCallbacks.erase(it);
    return fn;
}

uint32_t FacebookManager::nextCallbackNumber() {
    return s_callbackCounter;
}

// --- signing in --------------------------------------------------------------------

void FacebookManager::Login(std::function<void(bool)> completion) {
    s_boolCallbacks[s_callbackCounter] = std::move(completion);
    callNumbered("Login", "(I)V", {}, true);
}

void FacebookManager::Logout(std::function<void(bool)> completion) {
    const bool called = callVoid("Logout", "()V");
    if (completion) completion(called);
}

bool FacebookManager::isLoggedIn() {
    return callBool("isLoggedIn");
}

std::string FacebookManager::GetUserID() {
    auto r = engine::JavaBridge::instance().callStaticString(CLASS_PATH, "GetUserID", "()Ljava/lang/String;");
    if (!r.found) {
        logMissing("GetUserID");
        return "";
    }
    if (r.value.empty() || isSafeSocialId(r.value)) return r.value;
    engine::Log::error(kTag, "the host's user id is not a plain id; taken as none");
    return "";
}

void FacebookManager::GetCurrentUserName(std::function<void(const std::string&)> completion) {
    s_stringCallbacks[s_callbackCounter] = std::move(completion);
    callNumbered("GetCurrentUserName", "(I)V", {}, false);
}

void FacebookManager::LoginAndGetName(
    std::function<void(bool, const std::string&, const std::string&)> completion) {
    auto nameStep = [this, completion](const std::string& name) {
        if (completion) completion(!name.empty(), GetUserID(), name);
    };
    if (isLoggedIn()) {
        GetCurrentUserName(nameStep);
        return;
    }
    Login([this, completion, nameStep](bool signedIn) {
        if (signedIn)
            GetCurrentUserName(nameStep);
        else if (completion)
            completion(false, "", "");
    });
}

bool FacebookManager::hasWritePermission() {
    return callBool("hasWritePermission");
}

// --- lives through requests ------------------------------------------------------------

void FacebookManager::AskFriendsForLife() {
    callVoid("AskFriendsForLife", "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
             {engine::JavaValue(askLifeObjectId()),
              engine::JavaValue(cUtils::getText("TXT_FRIEND_ASK_LIFE_TITLE")),
              engine::JavaValue(cUtils::getText("TXT_FRIEND_ASK_LIFE_MSG"))});
}

void FacebookManager::GetRequests() {
    callVoid("GetRequests", "()V");
}

bool FacebookManager::eraseRecord(const std::string& requestId) {
    auto it = std::find_if(m_gameRequests.begin(), m_gameRequests.end(),
                           [&](const GameRequestRecord& r) { return r.requestId == requestId; });
    if (it == m_gameRequests.end()) return false;
    m_gameRequests.erase(it);
    return true;
}

bool FacebookManager::DeleteRequest(GameRequestRecord record) {
    if (!isSafeSocialId(record.requestId)) {
        engine::Log::error(kTag, "DeleteRequest: the request id is not a plain id; nothing is deleted");
        return false;
    }
    if (!callVoid("DeleteRequest", "(Ljava/lang/String;)V", {engine::JavaValue(record.requestId)}))
        return false;
    return eraseRecord(record.requestId);
}

bool FacebookManager::AcceptRequest(GameRequestRecord record) {
    if (!isSafeSocialId(record.requestId) || !isSafeSocialId(record.senderId)) {
        engine::Log::error(kTag,
                           "AcceptRequest: the request or sender id is not a plain id; nothing is sent");
        return false;
    }
    const char* signature =
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V";
    if (!callVoid("AcceptRequest", signature,
                  {engine::JavaValue(record.senderId), engine::JavaValue(record.requestId),
                   engine::JavaValue(giveLifeObjectId()),
                   engine::JavaValue(cUtils::getText("TXT_FRIEND_GIVE_LIFE_TITLE")),
                   engine::JavaValue(cUtils::getText("TXT_FRIEND_GIVE_LIFE"))}))
        return false;
    return eraseRecord(record.requestId);
}

bool FacebookManager::TakeGift(const GameRequestRecord& record) {
    if (!isGiftRequest(record)) return false;
    ConsumedRequestIds& consumed = consumedGifts();
    if (consumed.contains(record.requestId)) {
        // Paid before: tell the host again and keep it off the list either way.
        engine::Log::debug(kTag, "gift %s was taken before; it pays nothing", record.requestId.c_str());
        if (!DeleteRequest(record)) eraseRecord(record.requestId);
        return false;
    }
    if (!DeleteRequest(record)) return false;
    consumed.add(record.requestId);
    return true;
}

bool FacebookManager::keepAskRequest(GameRequestRecord& record) {
    engine::KeyValueStore& store = engine::KeyValueStore::instance();
    const std::string lastKey = KEY_LAST_SENDER_REQUEST_PREFIX + record.senderId;
    const std::string timeKey = KEY_REQUEST_TIME_PREFIX + record.requestId;
    const uint32_t last = storedTime(lastKey);
    const uint32_t time =
        store.has(timeKey) ? storedTime(timeKey) : static_cast<uint32_t>(Platform::unixTime());
    record.time = time;
    // In 64 bits, so a window near the end of the 32-bit range does not wrap.
    if (last != 0 && last <= time && uint64_t{time} < uint64_t{last} + ASK_THROTTLE_SECONDS) return false;
    uint32_t stamp = time;
    if (time > last) {
        store.setInt64(lastKey, time);
        // One second before the window opened: this request stays kept on every later intake.
        stamp = time - 1;
    }
    store.setInt64(timeKey, stamp);
    // The store commits at the end of the frame; no flush is needed.
    return true;
}

// The intake. The list replaces the kept one, then:
//  - records whose request or sender id is not a plain id are dropped (they
//    would reach file names and store keys), and so are later copies of a
//    request id already listed: each request is taken once;
//  - an ask request is throttled per sender: the first one opens a window of
//    ASK_THROTTLE_SECONDS from its first sight, and others first seen inside
//    it are deleted at the host; a kept one stays kept on every later intake;
//  - a gift is kept, unless it paid before (ConsumedRequestIds): then it is
//    deleted again and dropped;
//  - any other request is deleted at the host;
//  - a kept record's sender picture is fetched when it is not cached.
// A delete the host cannot do leaves its record in the list. One pass gives
// what restarting the walk after every delete would: a kept record stays
// kept when walked again. Last, every listener hears of the new list.
void FacebookManager::onGotRequests(std::vector<GameRequestRecord> list) {
    const uint64_t generation = ++m_intakeGeneration;
    const std::size_t delivered = list.size();
    std::set<std::string> seen;
    std::size_t refused = 0, duplicates = 0;
    m_gameRequests.clear();
    for (GameRequestRecord& record : list) {
        if (!isSafeSocialId(record.requestId) || !isSafeSocialId(record.senderId)) {
            ++refused;
            continue;
        }
        if (!seen.insert(record.requestId).second) {
            ++duplicates;
            continue;
        }
        m_gameRequests.push_back(std::move(record));
    }
    if (refused > 0)
        engine::Log::error(kTag, "dropped %zu requests whose request or sender id is not a plain id",
                           refused);
    if (duplicates > 0) engine::Log::debug(kTag, "dropped %zu repeated request ids", duplicates);

    for (std::size_t i = 0; i < m_gameRequests.size();) {
        GameRequestRecord& record = m_gameRequests[i];
        bool remove = false, paidBefore = false;
        if (isAskRequest(record)) {
            remove = !keepAskRequest(record);
        } else if (isGiftRequest(record)) {
            remove = paidBefore = consumedGifts().contains(record.requestId);
        } else {
            remove = true;
        }
        if (remove) {
            const GameRequestRecord copy = record;
            const bool deleted = DeleteRequest(copy);
            if (generation != m_intakeGeneration) return;  // a newer list came meanwhile
            if (deleted) continue;                         // the record at i is gone
            if (paidBefore) {
                eraseRecord(copy.requestId);
                continue;
            }
            ++i;  // the host could not delete it: it stays
            continue;
        }
        const std::string senderId = record.senderId;
        if (GetUserProfilePicture(senderId, false).empty())
            GetUserProfilePictureAsync(senderId, [this](const std::string& id, const std::string& answer) {
                onUserProfileResponce(id, answer);
            });
        if (generation != m_intakeGeneration) return;
        ++i;
    }
    engine::Log::debug(kTag, "kept %zu of %zu requests", m_gameRequests.size(), delivered);

    // A listener may unregister itself or another while hearing.
    const std::vector<FacebookEventsListener*> listeners = m_listeners;
    for (FacebookEventsListener* listener : listeners)
        if (std::find(m_listeners.begin(), m_listeners.end(), listener) != m_listeners.end())
            listener->onRequestsReceived();
}

// --- friends -----------------------------------------------------------------------

void FacebookManager::GetFriends(std::function<void(bool)> completion) {
    s_boolCallbacks[s_callbackCounter] = std::move(completion);
    callNumbered("GetFriends", "(I)V", {}, true);
}

std::string FacebookManager::GetFriendName(const std::string& id) const {
    for (const FriendDetails& f : m_friends)
        if (f.id == id) return f.name;
    return "";
}

std::vector<std::string> FacebookManager::getFriendsIDs() const {
    std::vector<std::string> ids;
    ids.reserve(m_friends.size());
    for (const FriendDetails& f : m_friends) ids.push_back(f.id);
    return ids;
}

// --- profile pictures ------------------------------------------------------------------

std::string FacebookManager::GetUserProfilePicture(const std::string& id, bool fetch) {
    if (id.empty()) return "";
    const std::string path = profilePicturePath(id);
    if (path.empty()) {
        engine::Log::error(kTag, "a user id that is not a plain id has no picture");
        return "";
    }
    if (engine::FileUtils::instance().exists(path)) return path;
    if (fetch)
        GetUserProfilePictureAsync(id, [this](const std::string& userId, const std::string& answer) {
            onUserProfileResponce(userId, answer);
        });
    return "";
}

void FacebookManager::GetUserProfilePictureAsync(const std::string& id,
                                                 ProfilePictureHelper::Completion completion) {
    if (!isSafeSocialId(id)) {
        engine::Log::error(kTag, "no picture is asked for a user id that is not a plain id");
        return;
    }
    if (m_pendingPictures.count(id)) return;
    m_pendingPictures.emplace(id, "");
    // The host writes the file there; the folder must exist for it.
    engine::FileUtils::makeDirectories(engine::FileUtils::instance().writableDirectory() +
                                       PROFILE_PICTURE_FOLDER);
    auto helper = std::make_shared<ProfilePictureHelper>(id, std::move(completion));
    s_stringCallbacks[s_callbackCounter] = [helper](const std::string& answer) {
        helper->onResponce(answer);
    };
    callNumbered("GetUserProfilePictureAsync", "(ILjava/lang/String;)V", {engine::JavaValue(id)}, false);
}
