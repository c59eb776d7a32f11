#pragma once
// Where the tests find a level asset: the copy the build makes of res/, else the sources.

#include <string>

namespace leveldata {

// `relative` is a path below res/, e.g. "raw/stage.xml".
std::string levelAsset(const std::string& relative);

}  // namespace leveldata
