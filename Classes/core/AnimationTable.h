#pragma once
// The skeletal animations by id: their names and the files each one's assets
// are in, and the helpers that register and drop them with the engine.

#include <string>

namespace engine {
class Armature;
}

constexpr int ANIM_COUNT = 47;
extern const char* const ANIM_LIST[ANIM_COUNT];

// "" (with a log line) for an id outside 0..46, and so are the paths.
std::string getAnim(int id);
std::string getExportFromAnim(int id);  // "publish/<name>.ExportJson"
std::string getPlistFromAnim(int id);   // "publish/<name>0.plist"
std::string getImageFromAnim(int id);   // "publish/<name>0.png"
std::string getPVRFromAnim(int id);     // "publish/<name>0.pvr.ccz"
// Every actor calls it on its new skeleton; the scale stays as exported.
void setScaleAnim(engine::Armature* anim);
void cacheAllArmature();
void removeAllArmature();
void removeTextureArmature(int id);
