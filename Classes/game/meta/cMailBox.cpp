#include "game/meta/cMailBox.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <utility>

#include "engine/log.h"

namespace {

constexpr const char* kTag = "cMailBox";

// What claimKey() makes: a storable id (possibly empty), '@', the time.
bool isClaimKey(const std::string& key) {
    const std::size_t at = key.find('@');
    if (at == std::string::npos || at > cMail::MAX_ID_BYTES || at + 1 >= key.size()) return false;
    for (std::size_t i = 0; i < at; ++i) {
        const char c = key[i];
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    }
    std::size_t digits = at + 1;
    if (key[digits] == '-') ++digits;
    if (digits >= key.size() || key.size() - digits > 10) return false;
    for (std::size_t i = digits; i < key.size(); ++i)
        if (key[i] < '0' || key[i] > '9') return false;
    return true;
}

}  // namespace

cMailBox* cMailBox::s_instance = nullptr;

cMailBox* cMailBox::GetInstance() {
    if (!s_instance) s_instance = new cMailBox();
    return s_instance;
}

void cMailBox::destroyInstance() {
    delete s_instance;
    s_instance = nullptr;
}

cMailBox::cMailBox() : m_claims(CLAIMS_KEY, MAX_CLAIMS, isClaimKey, kTag, "mail claims") {}

cMailBox::~cMailBox() {
    clearMailList();
}

// Read on first use, from the store of the engine running then.
StoredIdList& cMailBox::claims() {
    if (!m_claimsLoaded) {
        m_claims.load();
        m_claimsLoaded = true;
    }
    return m_claims;
}

void cMailBox::init(const char* text) {
    m_initText = text;
    getMailBox();
}

void cMailBox::getMailBox(std::function<void(int)> completion) {
    m_completion = std::move(completion);
    getMailBox();
}

void cMailBox::addMail(std::unique_ptr<cMail> mail) {
    if (!mail) return;
    if (mail->isGift() && mail->isNew() && claims().contains(mail->claimKey())) {
        engine::Log::debug(kTag, "a gift claimed before came again; it stays claimed");
        mail->setStatus(cMail::STATUS_DONE);
    }
    m_mails.push_back(std::move(mail));
}

cMail* cMailBox::getMail(int index) const {
    if (index < 0 || index >= size()) return nullptr;
    return m_mails[static_cast<std::size_t>(index)].get();
}

int cMailBox::sizeWithoutGiftUnread() const {
    int n = 0;
    for (const auto& mail : m_mails)
        if (!mail->isClaimedGift()) ++n;
    return n;
}

bool cMailBox::isHaveNewMail() const {
    for (const auto& mail : m_mails)
        if (mail->isNew()) return true;
    return false;
}

bool cMailBox::claimGift(int index) {
    cMail* mail = getMail(index);
    if (!mail || !mail->isGift()) return false;
    const bool pays = mail->isNew() && !claims().contains(mail->claimKey());
    mail->setStatus(cMail::STATUS_DONE);
    // Recorded before anything is paid: a run cut short after this pays
    // nothing twice.
    if (pays) claims().add(mail->claimKey());
    return pays;
}

void cMailBox::markDone(int index) {
    if (cMail* mail = getMail(index)) mail->setStatus(cMail::STATUS_DONE);
}

void cMailBox::uploadMailBox() {
    rapidjson::StringBuffer text;
    rapidjson::Writer<rapidjson::StringBuffer> writer(text);
    writer.StartArray();
    for (const auto& mail : m_mails) {
        if (mail->isClaimedGift()) continue;
        writer.StartObject();
        writer.Key("time");
        writer.Int(mail->getTime());
        writer.Key("status");
        writer.Int(mail->getStatus());
        writer.EndObject();
    }
    writer.EndArray();
    uploadMailBox(std::string(text.GetString(), text.GetSize()));
}

void cMailBox::clearMailList() {
    m_mails.clear();
}
