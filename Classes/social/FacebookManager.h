#pragma once
// The game's one door to the social network, whose SDK lives on the host's
// Java side: static methods of CLASS_PATH called through the engine's Java
// bridge, answered later through the host callbacks (app/HostCallbacks.h).
//
// Asynchronous calls (Login, GetFriends, GetCurrentUserName, picture
// downloads) store their completion under a callback number taken from one
// counter shared by two tables (bool and string completions), hand the number
// to the host and then advance the counter. A host without the method gets no
// number: the counter stays and the completion stays stored, never called,
// until the same number is stored again. An answer takes its entry out of the
// table before calling it, so it runs once; a second answer, or a number with
// no entry, does nothing.
//
// On top of that the bridge keeps the friend list, the incoming game requests
// (filtered and throttled per sender as they arrive) and a cache of profile
// pictures. User and request ids from the host reach file names and store
// keys only when they pass isSafeSocialId (social/SocialIds.h).
//
// Main thread only: the host callbacks are queued onto the main thread first.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "social/ConsumedRequestIds.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

class FacebookManager {
  public:
    static constexpr const char* CLASS_PATH = "com/vantrelix/tools/FacebookManager";
    // A sender's ask requests first seen within this many seconds of the one
    // kept last are deleted.
    static constexpr uint32_t ASK_THROTTLE_SECONDS = 10800;
    // Deployment settings holding the two object ids of the game's
    // registration with the network: 16 decimal digits each.
    static constexpr const char* ASK_LIFE_OBJECT_SETTING = "SOCIAL_ASK_LIFE_OBJECT_ID";
    static constexpr const char* GIVE_LIFE_OBJECT_SETTING = "SOCIAL_GIVE_LIFE_OBJECT_ID";

    // One incoming game request.
    struct GameRequestRecord {
        std::string requestId;
        std::string senderId;
        std::string senderName;
        // The object id it carries: the ask-life id for a friend asking for a
        // life, the give-life id for a life sent as a gift.
        std::string data;
        // When an ask request was first seen (seconds since 1970, unsigned);
        // 0 for a new record and for gifts.
        uint32_t time = 0;
    };

    struct FriendDetails {
        std::string name;
        std::string id;
    };

    // Hears of every new request list. Registers itself with the bridge while it lives.
    class FacebookEventsListener {
      public:
        FacebookEventsListener();
        virtual ~FacebookEventsListener();
        FacebookEventsListener(const FacebookEventsListener&) = delete;
        FacebookEventsListener& operator=(const FacebookEventsListener&) = delete;
        virtual void onRequestsReceived() {}
    };

    // One pending picture download: the user id and what to call with the
    // host's answer. Owned by its entry in the string-completion table, so it
    // goes away with the entry (answered, or replaced after a missing method).
    class ProfilePictureHelper {
      public:
        using Completion = std::function<void(const std::string& userId, const std::string& answer)>;
        ProfilePictureHelper(std::string userId, Completion completion);
        void onResponce(const std::string& answer);

      private:
        std::string m_userId;
        Completion m_completion;
    };

    static FacebookManager* getInstance();

    // --- signing in ---------------------------------------------------------
    void Login(std::function<void(bool)> completion);
    // completion(true) after asking the host; completion(false) without the method.
    void Logout(std::function<void(bool)> completion);
    bool isLoggedIn();
    // The signed-in user's id; "" without the method or when the host's id is
    // not a safe id.
    std::string GetUserID();
    void GetCurrentUserName(std::function<void(const std::string&)> completion);
    // Signs in when needed, then fetches the name: completion(name not empty,
    // GetUserID(), name), or (false, "", "") when the sign-in fails. Never
    // called when the host lacks "Login" or "GetCurrentUserName".
    void LoginAndGetName(std::function<void(bool, const std::string&, const std::string&)> completion);

    // --- lives through requests ------------------------------------------------
    void AskFriendsForLife();
    // The list arrives later, through onGotRequests.
    void GetRequests();
    // The kept requests, in the host's order.
    std::vector<GameRequestRecord>* getGameRequests() { return &m_gameRequests; }
    // Sends the sender a life for their ask and removes the record; false
    // (nothing removed) without the host method.
    bool AcceptRequest(GameRequestRecord record);
    // Deletes the request at the host and removes the first record with its
    // id; false (nothing removed) without the host method or when no record
    // has that id.
    bool DeleteRequest(GameRequestRecord record);
    // Takes a gift: deletes it and remembers its id for good. True only when
    // the record was really removed and the id had not paid before: only then
    // may the caller add a life.
    bool TakeGift(const GameRequestRecord& record);
    // The intake of a request list from the host (see the .cpp for the rules).
    void onGotRequests(std::vector<GameRequestRecord> list);
    bool isAskRequest(const GameRequestRecord& record);
    bool isGiftRequest(const GameRequestRecord& record);

    // --- friends ------------------------------------------------------------------
    void GetFriends(std::function<void(bool)> completion);
    void SetFriends(std::vector<FriendDetails> list) { m_friends = std::move(list); }
    // The name of the first friend with that id; "" when there is none.
    std::string GetFriendName(const std::string& id) const;
    std::vector<std::string> getFriendsIDs() const;
    const std::vector<FriendDetails>& getFriends() const { return m_friends; }

    // --- profile pictures ------------------------------------------------------------
    // The cached picture's path ("<writable dir>avatars/<id>.jpg") when the
    // file exists; otherwise "", after asking the host for it when `fetch`.
    // An unsafe id gives "" and asks for nothing.
    std::string GetUserProfilePicture(const std::string& id, bool fetch);
    // Asks the host once per id and run; an unsafe id is refused.
    void GetUserProfilePictureAsync(const std::string& id, ProfilePictureHelper::Completion completion);
    void onUserProfileResponce(const std::string& id, const std::string& answer) {}

    bool hasWritePermission();
    void RequestWritePermission(std::function<void(bool)> completion) {}
    void onFinishedDownloadPicture(engine::HttpClient* client, engine::HttpResponse* response) {}

    void registerListener(FacebookEventsListener* listener);
    void unregisterListener(FacebookEventsListener* listener);

    // The game's object ids, from the deployment settings; "" (with a log
    // line) when missing or not 16 decimal digits. An empty id matches no request.
    const std::string& askLifeObjectId();
    const std::string& giveLifeObjectId();

    // --- the host's answers (called by the host callbacks) ------------------------
    // The completion stored under `number`, taken out of its table; empty when
    // there is none.
    static std::function<void(bool)> takeBooleanCallback(uint32_t number);
    static std::function<void(const std::string&)> takeStringCallback(uint32_t number);
    // The number the next asynchronous call will use.
    static uint32_t nextCallbackNumber();

    // Back to the state of a fresh start: empty tables, counter 0, a new
    // instance (tests, and a host that restarts the game in one process).
    static void destroyInstance();

  private:
    FacebookManager() = default;
    // The throttle of one ask request; false when it is to be deleted.
    bool keepAskRequest(GameRequestRecord& record);
    // Removes the first record with that request id; false when there is none.
    bool eraseRecord(const std::string& requestId);
    ConsumedRequestIds& consumedGifts();

    std::string m_askLifeObjectId;
    std::string m_giveLifeObjectId;
    std::vector<GameRequestRecord> m_gameRequests;
    std::map<std::string, std::string> m_pendingPictures;
    std::vector<FriendDetails> m_friends;
    std::vector<FacebookEventsListener*> m_listeners;
    ConsumedRequestIds m_consumedGifts;
    bool m_consumedGiftsLoaded = false;
    // Counts intakes, so a walk notices a newer list delivered while it called the host.
    uint64_t m_intakeGeneration = 0;
};
