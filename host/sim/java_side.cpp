#include "sim/java_side.h"

void JavaSide::registerMethods() {
    // No host service is simulated yet: every bridge call takes the
    // "method missing" path, as on a host without these classes.
    (void)game_;
}
