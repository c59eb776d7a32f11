#pragma once
/* The host callbacks for a host that loads the game library with dlopen (the
 * desktop host, whose simulated Java side answers through it). A phone's JVM
 * reaches the same callbacks through the JNI entry points instead.
 *
 * Every function converts its arguments as the JNI layer does (a NULL array
 * is empty, a NULL string is "", invalid UTF-8 is replaced, the count of a
 * list is that of its shortest array) and queues the plain callback of
 * HostCallbacks.h onto the main thread: it runs at the start of the next
 * frame. They may be called from any thread while the game runs. */

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

/* The name and version the game offers the table under (lawn_api's gameInterface). */
#define LAWN_NATIVE_CALLBACKS_NAME "native_callbacks"
enum { LAWN_NATIVE_CALLBACKS_VERSION = 1 };

typedef struct lawn_native_callbacks {
    int version; /* LAWN_NATIVE_CALLBACKS_VERSION */

    /* com/vantrelix/tools/FacebookManager */
    void (*executeBooleanCallback)(int32_t number, int value);
    void (*executeStringCallback)(int32_t number, const char* value);
    void (*executeGetRequestsCallback)(const char* const* request_ids, int request_id_count,
                                       const char* const* sender_ids, int sender_id_count,
                                       const char* const* sender_names, int sender_name_count,
                                       const char* const* data, int data_count);
    void (*executeGetFriendsCallback)(int ok, const char* const* ids, int id_count, const char* const* names,
                                      int name_count, int32_t number);
    /* com/vantrelix/tools/AdWrapper */
    void (*onCompleteRewardedVideo)(int32_t result);
    /* com/app/manager/AndroidManager */
    void (*giveVideoReward)(const char* result);
    /* the host activity */
    void (*videoReward)(const char* result);
    void (*shareFbReward)(void);

    /* The value of a deployment setting of the game ("" when it has none),
     * valid until the next call; the Java side is built with the same
     * settings (the activity's class path, the social object ids). Main
     * thread, after lawn_start. */
    const char* (*deploymentSetting)(const char* name);
} lawn_native_callbacks;

/* The table the game offers. */
const lawn_native_callbacks* lawn_native_callbacks_v1(void);

#ifdef __cplusplus
}
#endif
