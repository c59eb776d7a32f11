#include "core/TrackingManager.h"

// Every operation is inline and empty; this unit keeps the class in the library.
