// What a JVM runs when it loads the library (System.load on the phone): the
// engine keeps the JavaVM, which makes every Java bridge from then on the JNI
// one, and holds the classes the game calls, found now because only the
// loading thread is sure to see the application's classes.

#include <jni.h>

#include "engine/java_vm.h"
#include "platform/AdWrapper.h"
#include "platform/AndroidHostCalls.h"
#include "platform/HostActivityJni.h"
#include "platform/Platform.h"
#include "social/FacebookManager.h"

extern "C" JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void* /*reserved*/) {
    // The activity as the build's settings name it; a deployment whose
    // settings name another has it looked up when first called.
    return engine::jni::keepJavaVm(
        vm, {Platform::CLASS_PATH, FacebookManager::CLASS_PATH, AdWrapper::CLASS_PATH, ANDROID_MANAGER_CLASS,
             LAWN_HOST_ACTIVITY_CLASS});
}
