// The phone's glue: the host activity runs the library through these native
// methods, which call the same functions as the C table of lawn_api.h (the
// desktop host's way in), so both hosts get the same behaviour. Java side:
//
//   static native int engineStart(String resourceRoot, String writableDir, long seed,
//                                 int frameWidth, int frameHeight);
//   static native void engineFrame();
//   static native void engineTouch(int phase, int id, float x, float y);
//   static native void engineKey(int code, boolean pressed);
//   static native void engineEnterBackground();
//   static native void engineEnterForeground();
//   static native void engineStop();
//
// engineStart: `resourceRoot` is the folder holding "res", `writableDir`
// where saves and caches go (null is "" for both: the current directory and
// its "userdata/"); the seed's 64 bits are taken as they are; the frame is the
// display's size in pixels. It answers 0 once the game runs, nonzero (with an
// error line) otherwise. The clock is the system's. Touch phases are 0 began,
// 1 moved, 2 ended, 3 cancelled, at frame pixels from the top-left corner;
// key 6 is the back key.
//
// Threads: all of these are called on one thread, the main thread (the one
// that called engineStart); the host's callbacks are the ones that may come
// from elsewhere (JniCallbacks.cpp).

#include <jni.h>

#include "engine/java_vm.h"
#include "lawn_api.h"
#include "platform/HostActivityJni.h"

namespace {

const lawn_api& api() {
    static const lawn_api* table = lawn_get_api(LAWN_API_VERSION);
    return *table;
}

}  // namespace

extern "C" {

JNIEXPORT jint JNICALL HOST_ACTIVITY_NATIVE(engineStart)(JNIEnv* env, jclass, jstring resourceRoot,
                                                         jstring writableDir, jlong seed, jint frameWidth,
                                                         jint frameHeight) {
    const std::string root = engine::jni::toUtf8(env, resourceRoot);
    const std::string writable = engine::jni::toUtf8(env, writableDir);
    lawn_start_config config{};
    config.resource_root = root.c_str();
    config.writable_dir = writable.c_str();
    config.seed = static_cast<uint64_t>(seed);
    config.frame_width = static_cast<int>(frameWidth);
    config.frame_height = static_cast<int>(frameHeight);
    config.clock_start_ms = 0;
    return static_cast<jint>(api().start(&config));
}

JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(engineFrame)(JNIEnv*, jclass) {
    api().frame();
}

JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(engineTouch)(JNIEnv*, jclass, jint phase, jint id, jfloat x,
                                                         jfloat y) {
    api().touch(static_cast<int>(phase), static_cast<int>(id), x, y);
}

JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(engineKey)(JNIEnv*, jclass, jint code, jboolean pressed) {
    api().key(static_cast<int>(code), pressed != JNI_FALSE ? 1 : 0);
}

JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(engineEnterBackground)(JNIEnv*, jclass) {
    api().enterBackground();
}

JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(engineEnterForeground)(JNIEnv*, jclass) {
    api().enterForeground();
}

JNIEXPORT void JNICALL HOST_ACTIVITY_NATIVE(engineStop)(JNIEnv*, jclass) {
    api().stop();
}

}  // extern "C"
