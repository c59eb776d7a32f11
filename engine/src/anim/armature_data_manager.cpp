/*
 * Registers armatures by name from skeleton files and loads the sprite sheets that go with them.
 * Text read by loadFile or handed to addArmatureData ends in registerText, which parses it, fills
 * armatures_ with the data and its owning file, and notes in files_ what the file brought. That
 * note lets a repeated registration bring sheets back and lets removeArmatureFile undo the
 * registration. Paths that could not be read or parsed wait in failed_.
 */
#include "engine/anim/armature_data_manager.h"

#include <algorithm>

#include "engine/anim/skeleton_parser.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/sprite_frame_cache.h"

namespace engine {
namespace {

constexpr const char* kTag = "anim";

// Keeps the trailing slash, so a file name can be appended directly: "a/b.json" gives "a/", and
// "b.json" gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// "publish/animZombie.ExportJson" -> "publish/animZombie0.plist"
std::string conventionalSheet(const std::string& exportFile) {
    std::string folder = folderOf(exportFile);
    // The folder is cut off before the search for a dot, so "v1.2/hero" becomes "v1.2/hero0.plist"
    // and the dot in the folder does no harm.
    std::string base = exportFile.substr(folder.size());
    auto dot = base.find_last_of('.');
    if (dot != std::string::npos) base.resize(dot);
    return folder + base + "0.plist";
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::instance() {
    return Runtime::get("ArmatureDataManager").armatureData();
}

bool ArmatureDataManager::addArmatureFile(const std::string& exportFile) {
    return loadFile(exportFile, nullptr);
}

bool ArmatureDataManager::addArmatureFile(const std::string& image, const std::string& sheet,
                                          const std::string& exportFile) {
    return loadFile(exportFile, &sheet);
}

// entry.sheets lists only sheets that loaded at registration, so one that failed then is not tried
// again here.
void ArmatureDataManager::restoreSheets(const FileEntry& entry) {
    SpriteFrameCache& frames = SpriteFrameCache::instance();
    for (const std::string& sheet : entry.sheets)
        if (!frames.isSheetLoaded(sheet)) frames.addFramesFromFile(sheet);
}

// A null sheetOverride leaves the choice of sheets to the skeleton file, while an empty string
// means no sheet at all. For a path already registered the override has no effect.
bool ArmatureDataManager::loadFile(const std::string& exportFile, const std::string* sheetOverride) {
    if (auto it = files_.find(exportFile); it != files_.end()) {
        // Screens empty the frame cache between levels; a registration outlives
        // that, so registering again brings the file's sheets back.
        restoreSheets(it->second);
        return true;
    }
    // A failed path is not read again until removeArmatureFile clears it or addArmatureData
    // registers good text under the same path.
    if (failed_.count(exportFile)) {
        Log::debug(kTag, "%s: not loaded again (it failed before)", exportFile.c_str());
        return false;
    }
    std::string text;
    if (!FileUtils::instance().readFile(exportFile, text)) {
        Log::error(kTag, "%s: cannot read the skeleton file (missing or unreadable)", exportFile.c_str());
        failed_.insert(exportFile);
        return false;
    }
    return registerText(exportFile, text.data(), text.size(), sheetOverride);
}

bool ArmatureDataManager::addArmatureData(const std::string& exportFile, const char* data, std::size_t size) {
    if (auto it = files_.find(exportFile); it != files_.end()) {
        restoreSheets(it->second);
        return true;
    }
    return registerText(exportFile, data, size, nullptr);
}

// Nothing is registered unless the whole text parses. The armatures go in before the sheets, and a
// sheet that fails to load does not change the result.
bool ArmatureDataManager::registerText(const std::string& exportFile, const char* data, std::size_t size,
                                       const std::string* sheetOverride) {
    std::string error;
    std::optional<SkeletonFile> parsed = SkeletonParser::parse(data, size, &error);
    if (!parsed) {
        Log::error(kTag, "%s: %s", exportFile.c_str(), error.c_str());
        failed_.insert(exportFile);
        return false;
    }
    failed_.erase(exportFile);

    FileEntry entry;
    for (ArmatureData& a : parsed->armatures) {
        auto it = armatures_.find(a.name);
        if (it != armatures_.end()) {
            Log::error(kTag, "%s: armature \"%s\" replaces the one from %s", exportFile.c_str(),
                       a.name.c_str(), it->second.file.c_str());
            // The earlier file gives up the name, so its list holds only armatures that are still
            // its own.
            auto& old = files_[it->second.file].armatures;
            old.erase(std::remove(old.begin(), old.end(), a.name), old.end());
        }
        entry.armatures.push_back(a.name);
        // Copied because moving `a` into the shared data may leave a.name empty before the map key
        // is read.
        std::string name = a.name;
        armatures_[name] = ArmatureEntry{std::make_shared<const ArmatureData>(std::move(a)), exportFile};
    }

    std::vector<std::string> sheets;
    if (sheetOverride) {
        if (!sheetOverride->empty()) sheets.push_back(*sheetOverride);
    } else if (parsed->sheetsGiven) {
        for (const std::string& s : parsed->sheets) sheets.push_back(folderOf(exportFile) + s);
    } else {
        std::string conventional = conventionalSheet(exportFile);
        if (FileUtils::instance().exists(conventional)) sheets.push_back(conventional);
    }
    for (const std::string& sheet : sheets) {
        // The frame cache logs its own failures; the armatures still register and
        // show placeholders for the missing frames.
        if (SpriteFrameCache::instance().addFramesFromFile(sheet)) entry.sheets.push_back(sheet);
    }
    files_[exportFile] = std::move(entry);
    return true;
}

// Also makes a failed path loadable again, even if nothing was registered under it.
void ArmatureDataManager::removeArmatureFile(const std::string& exportFile) {
    failed_.erase(exportFile);
    auto it = files_.find(exportFile);
    if (it == files_.end()) return;
    for (const std::string& name : it->second.armatures) {
        auto a = armatures_.find(name);
        // A name since taken over by another file stays registered.
        if (a != armatures_.end() && a->second.file == exportFile) armatures_.erase(a);
    }
    for (const std::string& sheet : it->second.sheets)
        SpriteFrameCache::instance().removeFramesFromFile(sheet);
    files_.erase(it);
}

// Null for an unknown name. The shared pointer keeps the data alive for its holder after the file
// is removed or the armature replaced.
std::shared_ptr<const ArmatureData> ArmatureDataManager::armatureData(const std::string& name) const {
    auto it = armatures_.find(name);
    return it == armatures_.end() ? nullptr : it->second.data;
}

}  // namespace engine
