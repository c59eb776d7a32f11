/*
 * Asks the host for the time through the Java bridge, turning a missing method into a logged 0.
 */
#include "platform/Platform.h"

#include "engine/java_bridge.h"
#include "platform/HostMethodLog.h"

int32_t Platform::unixTime() {
    auto r = engine::JavaBridge::instance().callStaticInt(CLASS_PATH, "unixTime", "()I");
    if (!r.found) {
        logMissingStaticMethod("Platform", CLASS_PATH, "unixTime");
        return 0;
    }
    return r.value;
}
