#include "core/SaveStore.h"

std::string rmsBoolArray;

void RMS_resetRMSBoolArray() { rmsBoolArray.clear(); }
