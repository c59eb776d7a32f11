#include "social/ConsumedRequestIds.h"

#include "social/SocialIds.h"
#include "social/SocialSaveKeys.h"

ConsumedRequestIds::ConsumedRequestIds()
    : StoredIdList(KEY_CONSUMED_GIFT_REQUESTS, MAX_IDS, isSafeSocialId, "FacebookManager", "request ids") {}
