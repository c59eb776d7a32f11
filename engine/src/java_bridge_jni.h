#pragma once
// The bridge's JNI backend (java_bridge_jni.cpp), for the bridge to choose.

#include <memory>

#include "engine/java_bridge.h"

namespace engine {

#if LAWN_WITH_JNI
// The JNI backend when a JVM loaded the library (its JNI_OnLoad ran); null otherwise.
std::unique_ptr<JavaBackend> jvmBackend();
#else
// Built without a JDK: no JVM can be reached, the table answers.
inline std::unique_ptr<JavaBackend> jvmBackend() {
    return nullptr;
}
#endif

}  // namespace engine
