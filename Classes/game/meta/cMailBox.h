#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/StoredIdList.h"
#include "game/meta/cMail.h"

namespace engine {
class HttpClient;
struct HttpResponse;
}  // namespace engine

// The mailbox: the mails a mail server sends, in the order received, held in
// memory only. The server itself is not part of this game: nothing fetches
// mails, so the box stays empty unless mails are handed to it (addMail).
//
// A claimed gift pays once. Its claim is kept in the key/value store by the
// mail's id and time, so the same gift sent again, in this run or a later
// one, comes in claimed and pays nothing.
class cMailBox {
  public:
    // Claims remembered; the oldest drop out beyond this.
    static constexpr std::size_t MAX_CLAIMS = 200;
    static constexpr const char* CLAIMS_KEY = "ClaimedMailGifts";

    static cMailBox* GetInstance();
    // Deletes every mail and the instance, if there is one.
    static void destroyInstance();

    // Keeps the text (not owned; nothing reads it) and asks for the mails.
    void init(const char* text);
    // Would ask the mail server for the mails; sends nothing.
    void getMailBox() {}
    // Keeps the completion, then asks for the mails; the completion is never
    // called, since no answer comes.
    void getMailBox(std::function<void(int)> completion);
    void initMailBox() {}
    void onFinishedGetMail(engine::HttpClient*, engine::HttpResponse*) {}
    void onFinishedInitMail(engine::HttpClient*, engine::HttpResponse*) {}
    void onFinishedUploadMail(engine::HttpClient*, engine::HttpResponse*) {}

    // Appends a mail, as a server's answer would; a gift claimed before
    // arrives claimed.
    void addMail(std::unique_ptr<cMail> mail);
    // The mail at index, or null outside the list.
    cMail* getMail(int index) const;
    int size() const { return static_cast<int>(m_mails.size()); }
    // The mails that are not claimed gifts.
    int sizeWithoutGiftUnread() const;
    bool isHaveNewMail() const;

    // Marks the gift at index claimed and records the claim. True when it
    // pays: it is a gift and was never claimed before, here or in an earlier
    // run. Anything else (no such mail, a message, a gift claimed already)
    // returns false and pays nothing.
    bool claimGift(int index);
    // Marks the mail at index read (or claimed) without paying anything.
    void markDone(int index);

    // The mail states as compact JSON, [{"time":t,"status":s},...], for every
    // mail that is not a claimed gift, handed to uploadMailBox(text).
    void uploadMailBox();
    // Would send the text to the mail server; keeps it as the last upload.
    void uploadMailBox(std::string text) { m_lastUpload = std::move(text); }
    const std::string& lastUpload() const { return m_lastUpload; }
    void clearMailList();

  private:
    cMailBox();
    ~cMailBox();
    StoredIdList& claims();

    static cMailBox* s_instance;

    const char* m_initText = nullptr;
    std::vector<std::unique_ptr<cMail>> m_mails;
    std::function<void(int)> m_completion;
    std::string m_lastUpload;
    StoredIdList m_claims;
    bool m_claimsLoaded = false;
};
