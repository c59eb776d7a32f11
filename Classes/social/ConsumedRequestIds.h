#pragma once
// The request ids of the gifts already turned into lives. A host that failed
// to delete a gift may deliver it again, even after a restart; its id is
// found here and the gift pays nothing the second time. The list is kept in
// the key/value store, newest last, and bounded: the oldest ids drop out.

#include <cstddef>
#include <deque>
#include <string>

class ConsumedRequestIds {
  public:
    static constexpr std::size_t MAX_IDS = 200;

    // Reads the stored list; ids that are not safe social ids are dropped
    // with a log line.
    void load();
    bool contains(const std::string& requestId) const;
    // Adds the id and stores the list at once; an unsafe id is refused.
    void add(const std::string& requestId);
    std::size_t size() const { return m_ids.size(); }

  private:
    void store() const;
    std::deque<std::string> m_ids;
};
