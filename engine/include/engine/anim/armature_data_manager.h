#pragma once
// The registry of skeleton data, filled from export files
// ("publish/<name>.ExportJson"). Registering a file loads its armatures and
// hands its sprite sheet to the sprite-frame cache; unregistering takes both
// away again. Armatures already made keep their data (it is shared) and their
// display sprites.

#include <cstddef>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/anim/skeleton_data.h"

namespace engine {

class ArmatureDataManager {
  public:
    // The running runtime's.
    static ArmatureDataManager& instance();

    // Registers the armatures of an export file. Its sheets are those it lists,
    // or else "<folder>/<file name without extension>0.plist" when that file
    // exists. Registering a file again does nothing and succeeds. A missing or
    // malformed file registers nothing, logs one error line naming the file and
    // what is wrong, and returns false (a second try of the same bad file is not
    // logged again until it is unregistered).
    bool addArmatureFile(const std::string& exportFile);
    // The same with the sheet named by the caller. The sheet locates its own
    // texture, so `image` only documents the call.
    bool addArmatureFile(const std::string& image, const std::string& sheet, const std::string& exportFile);
    // Registers an export file's text that is already in memory, under the name `exportFile`.
    bool addArmatureData(const std::string& exportFile, const char* data, std::size_t size);

    // Removes the armatures that file registered and the frames of its sheets.
    // A file that was never registered is ignored.
    void removeArmatureFile(const std::string& exportFile);

    bool isFileRegistered(const std::string& exportFile) const { return files_.count(exportFile) > 0; }
    // Null when no registered file declares that armature.
    std::shared_ptr<const ArmatureData> armatureData(const std::string& name) const;
    std::size_t armatureCount() const { return armatures_.size(); }

  private:
    struct FileEntry {
        std::vector<std::string> armatures;
        std::vector<std::string> sheets;  // the ones handed to the frame cache
    };
    struct ArmatureEntry {
        std::shared_ptr<const ArmatureData> data;
        std::string file;
    };

    void restoreSheets(const FileEntry& entry);
    bool loadFile(const std::string& exportFile, const std::string* sheetOverride);
    bool registerText(const std::string& exportFile, const char* data, std::size_t size,
                      const std::string* sheetOverride);

    std::map<std::string, FileEntry> files_;
    std::map<std::string, ArmatureEntry> armatures_;
    std::set<std::string> failed_;  // files that failed to load, already logged
};

}  // namespace engine
