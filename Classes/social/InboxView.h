#pragma once
// The request inbox. Its pop-up (the list of requests, gifts first) comes
// with the lives views; what stands here is the least form the bridge's rules
// need now: what accepting one request does.

#include "social/FacebookManager.h"

class InboxView {
  public:
    enum class RowAnswer {
        LifeSent,   // an ask: a life went back to the friend, the request is gone
        GiftTaken,  // a gift: the request is gone and a life was added
        LivesFull,  // a gift while the lives are full: nothing changes (the confirm preset 28 says so)
        NotTaken,   // the host could not remove it, it paid before, or it is neither kind
    };

    // The touch on a request's row. A gift adds a life only when its request
    // was really removed and its id never paid before.
    static RowAnswer acceptRequest(const FacebookManager::GameRequestRecord& record);
};
