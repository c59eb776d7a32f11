// The native methods of the host's Java classes: the phone's way into the
// host callbacks of HostCallbacks.h. The host may call them from any thread
// (its UI thread, an SDK's worker), so each one only converts its arguments
// here, on the caller's thread, and queues the plain callback onto the main
// thread, where it runs at the start of the next frame:
// - a null String is "", a null String[] an empty list and a null element "";
// - at most HOST_LIST_READ_LIMIT elements of an array are read, and a list
//   counts as many records as its shortest array has, at most
//   MAX_HOST_LIST_LENGTH (the plain callback takes care of that, and logs it).
// The Java methods may be static or not: the second parameter is not used.

#include <jni.h>

#include "app/HostCallbacks.h"
#include "engine/java_vm.h"
#include "platform/HostActivityJni.h"

namespace {

std::string text(JNIEnv* env, jstring s) {
    return engine::jni::toUtf8(env, s);
}

HostStrings strings(JNIEnv* env, jobjectArray array) {
    return engine::jni::toUtf8(env, array, HOST_LIST_READ_LIMIT);
}

}  // namespace

extern "C" {

// com.vantrelix.tools.FacebookManager: static native void executeBooleanCallback(int number, boolean value)
JNIEXPORT void JNICALL Java_com_vantrelix_tools_FacebookManager_executeBooleanCallback(JNIEnv*, jclass,
                                                                                       jint number,
                                                                                       jboolean value) {
    postHostCallback(&FacebookManagerNatives::executeBooleanCallback, static_cast<int32_t>(number),
                     value != JNI_FALSE);
}

// static native void executeStringCallback(int number, String value)
JNIEXPORT void JNICALL Java_com_vantrelix_tools_FacebookManager_executeStringCallback(JNIEnv* env, jclass,
                                                                                      jint number,
                                                                                      jstring value) {
    postHostCallback(&FacebookManagerNatives::executeStringCallback, static_cast<int32_t>(number),
                     text(env, value));
}

// static native void executeGetRequestsCallback(String[] requestIds, String[] senderIds,
//                                               String[] senderNames, String[] data)
JNIEXPORT void JNICALL Java_com_vantrelix_tools_FacebookManager_executeGetRequestsCallback(
    JNIEnv* env, jclass, jobjectArray requestIds, jobjectArray senderIds, jobjectArray senderNames,
    jobjectArray data) {
    postHostCallback(&FacebookManagerNatives::executeGetRequestsCallback, strings(env, requestIds),
                     strings(env, senderIds), strings(env, senderNames), strings(env, data));
}

// static native void executeGetFriendsCallback(boolean ok, String[] ids, String[] names, int number)
JNIEXPORT void JNICALL Java_com_vantrelix_tools_FacebookManager_executeGetFriendsCallback(
    JNIEnv* env, jclass, jboolean ok, jobjectArray ids, jobjectArray names, jint number) {
    postHostCallback(&FacebookManagerNatives::executeGetFriendsCallback, ok != JNI_FALSE, strings(env, ids),
                     strings(env, names), static_cast<int32_t>(number));
}

// com.vantrelix.tools.AdWrapper: static native void onCompleteRewardedVideo(int result)
JNIEXPORT void JNICALL Java_com_vantrelix_tools_AdWrapper_onCompleteRewardedVideo(JNIEnv*, jclass,
                                                                                  jint result) {
    postHostCallback(&AdWrapperNatives::onCompleteRewardedVideo, static_cast<int32_t>(result));
}

// com.app.manager.AndroidManager: static native void giveVideoReward(String result)
JNIEXPORT void JNICALL Java_com_app_manager_AndroidManager_giveVideoReward(JNIEnv* env, jclass,
                                                                           jstring result) {
    postHostCallback(&AndroidManagerNatives::giveVideoReward, text(env, result));
}

// The host activity: static native void videoReward(String result)
JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(videoReward)(JNIEnv* env, jclass, jstring result) {
    postHostCallback(&HostActivityNatives::videoReward, text(env, result));
}

// static native void shareFbReward()
JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(shareFbReward)(JNIEnv*, jclass) {
    postHostCallback(&HostActivityNatives::shareFbReward);
}

}  // extern "C"
