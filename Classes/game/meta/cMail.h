#pragma once
#include <cstddef>
#include <string>

// One mail of the mailbox: a message ("text-message") or a gift ("gift")
// whose extra text is its reward JSON. Status 1 is new (an unread message, an
// unclaimed gift), 0 read or claimed.
//
// Mails come from a mail server, so the record takes what it is given
// defensively: content past MAX_CONTENT_BYTES is cut (at a character
// boundary), a status other than 0 reads as 1, and an id that could not be
// stored safely is dropped.
class cMail {
  public:
    static constexpr const char* TYPE_GIFT = "gift";
    static constexpr const char* TYPE_MESSAGE = "text-message";
    static constexpr int STATUS_NEW = 1;
    static constexpr int STATUS_DONE = 0;
    static constexpr std::size_t MAX_CONTENT_BYTES = 4096;
    static constexpr std::size_t MAX_ID_BYTES = 64;

    // id: the server's own id of the mail, when it sends one.
    cMail(std::string type, std::string content, int time, int status, std::string extra, std::string id = "");

    const std::string& getType() const { return m_type; }
    const std::string& getContent() const { return m_content; }
    int getTime() const { return m_time; }
    int getStatus() const { return m_status; }
    void setStatus(int status) { m_status = status == STATUS_DONE ? STATUS_DONE : STATUS_NEW; }
    const std::string& getExtra() const { return m_extra; }
    const std::string& getId() const { return m_id; }

    bool isGift() const { return m_type == TYPE_GIFT; }
    bool isMessage() const { return m_type == TYPE_MESSAGE; }
    bool isNew() const { return m_status != STATUS_DONE; }
    bool isClaimedGift() const { return isGift() && !isNew(); }
    // What names the mail across runs: its id and its time.
    std::string claimKey() const;
    // Up to the first four words of the content, each followed by a space,
    // then "...". A word ends at the next space.
    std::string getTitle() const;

  private:
    std::string m_type;
    std::string m_content;
    int m_time;
    int m_status;
    std::string m_extra;
    std::string m_id;
};
