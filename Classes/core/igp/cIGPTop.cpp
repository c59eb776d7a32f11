#include "core/igp/cIGPTop.h"

#include "engine/ref.h"

cIGPTop* cIGPTop::create() {
    return engine::makeAutoreleased<cIGPTop>();
}
