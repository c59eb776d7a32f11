#pragma once
// A bounded list of ids kept in the key/value store under one key, newest
// last, separated by ','. It remembers what has been paid out (a gift request
// turned into a life, a mail gift claimed) so that the same thing delivered
// again, even after a restart, pays nothing the second time. When full, the
// oldest ids drop out.

#include <cstddef>
#include <deque>
#include <string>

class StoredIdList {
  public:
    // isValid refuses ids that could not be stored safely (a ',' among
    // them); `what` names the ids in the log ("request ids").
    using Validator = bool (*)(const std::string& id);
    StoredIdList(const char* key, std::size_t maxIds, Validator isValid, const char* logTag, const char* what);

    // Reads the stored list; invalid ids are dropped with a log line.
    void load();
    bool contains(const std::string& id) const;
    // Adds the id and stores the list at once; an invalid id is refused.
    void add(const std::string& id);
    std::size_t size() const { return m_ids.size(); }

  private:
    void store() const;

    const char* m_key;
    std::size_t m_maxIds;
    Validator m_isValid;
    const char* m_logTag;
    const char* m_what;
    std::deque<std::string> m_ids;
};
