#pragma once
// A host's Java method (a C function taking and giving lawn_java_values) as a
// function of the engine's Java bridge: the game library installs the host's
// methods this way, and so may anything that puts a host's Java side on an
// engine of its own.

#include "engine/java_bridge.h"
#include "lawn_api.h"

namespace glue {

engine::JavaBridge::Function hostMethodFunction(lawn_java_method fn, void* user);

}  // namespace glue
