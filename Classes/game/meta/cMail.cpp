#include "game/meta/cMail.h"

#include <utility>

#include "engine/log.h"
#include "engine/utf8.h"

namespace {

constexpr const char* kTag = "cMailBox";
constexpr int kTitleWords = 4;

// The longest start of well-formed text that fits in `limit` bytes.
std::string cutAtCharacter(const std::string& text, std::size_t limit) {
    std::size_t end = 0;
    while (end < text.size()) {
        const std::size_t n = engine::utf8::sequenceLength(text, end);
        if (n == 0 || end + n > limit) break;
        end += n;
    }
    return text.substr(0, end);
}

bool isStorableId(const std::string& id) {
    if (id.size() > cMail::MAX_ID_BYTES) return false;
    for (char c : id)
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-'))
            return false;
    return true;
}

}  // namespace

cMail::cMail(std::string type, std::string content, int time, int status, std::string extra, std::string id)
    : m_type(std::move(type)),
      m_content(std::move(content)),
      m_time(time),
      m_status(status == STATUS_DONE ? STATUS_DONE : STATUS_NEW),
      m_extra(std::move(extra)),
      m_id(std::move(id)) {
    if (m_content.size() > MAX_CONTENT_BYTES) {
        engine::Log::error(kTag, "a mail of %zu bytes is cut to its first %zu", m_content.size(), MAX_CONTENT_BYTES);
        m_content = cutAtCharacter(m_content, MAX_CONTENT_BYTES);
    }
    if (!isStorableId(m_id)) {
        engine::Log::error(kTag, "a mail id that is not %zu letters, digits, '_' or '-' at most is dropped",
                           MAX_ID_BYTES);
        m_id.clear();
    }
}

std::string cMail::claimKey() const {
    return m_id + "@" + std::to_string(m_time);
}

std::string cMail::getTitle() const {
    std::string title;
    std::size_t start = 0;
    for (int word = 0; word < kTitleWords && start <= m_content.size(); ++word) {
        std::size_t end = m_content.find(' ', start);
        if (end == std::string::npos) end = m_content.size();
        title += m_content.substr(start, end - start);
        title += ' ';
        if (end == m_content.size()) break;
        start = end + 1;
    }
    return title + "...";
}
