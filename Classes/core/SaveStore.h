#pragma once
#include <string>

// The 37 '0'/'1' save flags, stored under "BoolArray".
extern std::string rmsBoolArray;

void RMS_resetRMSBoolArray();
