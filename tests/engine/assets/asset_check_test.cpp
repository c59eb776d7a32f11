// Every layout and scene among the game's assets must read cleanly, and every
// layout must have its "show" and "hide" timelines. Skeleton exports share the
// ".ExportJson" ending and are told apart by their top-level "type" (files of
// the skeleton format without one are recognised by their "armatures").
// Passes trivially while there are no assets.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "engine/director.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ref.h"
#include "engine/runtime.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scene_node.h"
#include "engine/ui/scene_reader.h"

namespace fs = std::filesystem;

namespace {

// Root joined to relative with a slash gives the path to open. The relative part uses forward
// slashes on every platform, so a prefix test such as "publish/" works on it.
struct Asset {
    std::string root;  // the resource folder
    std::string relative;
};

// Walks both resource folders and skips one that does not exist. The set holds canonical paths, so
// if the two names lead to the same folder its files are listed once.
std::vector<Asset> jsonAssets() {
    std::vector<Asset> out;
    std::set<std::string> roots;
    for (const std::string& dir : {std::string(LAWN_RES_DIR), std::string(LAWN_SOURCE_DIR) + "/res"}) {
        std::error_code ec;
        if (!fs::is_directory(dir, ec)) continue;
        const std::string canon = fs::weakly_canonical(dir, ec).string();
        if (!roots.insert(canon).second) continue;
        // The walk of a folder ends at the first error reported through ec, and the files found so
        // far are kept.
        for (auto it = fs::recursive_directory_iterator(dir, ec);
             !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
            if (!it->is_regular_file()) continue;
            const std::string ext = it->path().extension().string();
            if (ext == ".ExportJson" || ext == ".json")
                out.push_back({dir, fs::relative(it->path(), dir).generic_string()});
        }
    }
    return out;
}

// Binary mode keeps the bytes and the size as they are on disk. A file that cannot be opened reads
// as an empty string.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

// A plain text search: the quoted key counts wherever it stands, not just at the top level. That
// is why the caller asks only for .ExportJson files with no type.
bool looksLikeSkeleton(const std::string& text) {
    return text.find("\"armatures\"") != std::string::npos;
}

// Searching backwards from position 0 can match only at the very start, so "publish/a.json" passes
// and "old/publish/a.json" does not.
bool inPublish(const std::string& relative) {
    return relative.rfind("publish/", 0) == 0;
}

}  // namespace

class AssetCheck : public ::testing::Test {
  protected:
    engine::Runtime runtime;
};

TEST_F(AssetCheck, LayoutsAndScenesReadAndLayoutsHaveShowAndHide) {
    std::size_t layouts = 0, scenes = 0;
    for (const Asset& a : jsonAssets()) {
        SCOPED_TRACE(a.root + "/" + a.relative);
        const std::string text = readAll(a.root + "/" + a.relative);
        const std::string type = engine::LayoutReader::documentType(text.data(), text.size());
        // The ending has 11 characters. Asking for more than 11 keeps the subtraction from
        // wrapping round on short names and demands something before the ending.
        const bool exportJson =
            a.relative.size() > 11 && a.relative.substr(a.relative.size() - 11) == ".ExportJson";
        // Skeletons leave here, before the branches below that would report them as .ExportJson
        // files of an unknown kind.
        if (type == "skeleton" || (type.empty() && exportJson && looksLikeSkeleton(text))) continue;
        if (type == "layout") {
            ++layouts;
            std::string error;
            engine::LoadedLayout l =
                engine::LayoutReader::parse(text.data(), text.size(), a.relative, error, false);
            EXPECT_TRUE(l) << error;
            // A layout that failed to read has no timelines to ask about, so only the read error
            // is reported.
            if (!l) continue;
            EXPECT_TRUE(l.hasTimeline("show")) << "no \"show\" timeline";
            EXPECT_TRUE(l.hasTimeline("hide")) << "no \"hide\" timeline";
        } else if (type == "scene") {
            ++scenes;
            auto& files = engine::FileUtils::instance();
            // The lookup paths are set before the parse and for each scene anew, because the
            // previous scene may have come from the other folder.
            files.setResourceRoot(a.root);
            files.setSearchPaths({a.root});
            std::string error;
            engine::RefPtr<engine::SceneNode> scene(
                engine::SceneReader::parse(text.data(), text.size(), a.relative, error));
            EXPECT_TRUE(scene) << error;
        } else if (exportJson) {
            ADD_FAILURE() << "an .ExportJson file that is neither a layout, a scene nor a skeleton (type \""
                          << type << "\")";
        } else if (inPublish(a.relative)) {
            // Other .json files are held to a type only inside publish/; elsewhere they pass
            // without a report.
            ADD_FAILURE() << "a .json file in publish/ that is not a scene or a layout (type \"" << type
                          << "\")";
        }
        // Draining after an asset keeps autoreleased objects from piling up over the whole run.
        // The scene's RefPtr has already gone out of scope here.
        engine::AutoreleasePool::drain();
    }
    // The counts show whether the test read anything or passed because it found no assets.
    std::printf("checked %zu layouts and %zu scenes\n", layouts, scenes);
}
