#pragma once
// The request ids of the gifts already turned into lives. A host that failed
// to delete a gift may deliver it again, even after a restart; its id is
// found here and the gift pays nothing the second time. The list is kept in
// the key/value store, newest last, and bounded: the oldest ids drop out.

#include <cstddef>

#include "core/StoredIdList.h"

class ConsumedRequestIds : public StoredIdList {
  public:
    static constexpr std::size_t MAX_IDS = 200;

    // Ids that are not safe social ids are refused, and dropped when loaded.
    ConsumedRequestIds();
};
