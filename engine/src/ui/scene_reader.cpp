/*
 * Turns a JSON scene into a tree of SceneNodes with GUI layouts attached. load reads the file,
 * loadFromMemory passes the text to parse, and parse checks the header before SceneBuilder walks
 * the nodes recursively. One JsonError is shared by the whole walk, and a null or false result
 * unwinds it at once. The timelines are registered by loadFromMemory after parse has succeeded;
 * parse on its own does not make that call.
 */
#include "engine/ui/scene_reader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <vector>

#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scene_component.h"
#include "engine/ui/scene_node.h"
#include "json_fields.h"

namespace engine {
namespace {

// Builds the nodes of a single scene. The node count and the error run through the whole walk, so
// each parse needs its own builder.
class SceneBuilder {
  public:
    SceneBuilder(JsonError& error, std::string folder) : error_(error), folder_(std::move(folder)) {}

    SceneNode* node(const rapidjson::Value& v, const std::string& path, int depth, int* zOut);
    std::vector<LoadedLayout>& layouts() { return layouts_; }

  private:
    bool component(const rapidjson::Value& v, const std::string& path, SceneNode* n);

    JsonError& error_;
    std::string folder_;
    std::size_t nodes_ = 0;
    std::vector<LoadedLayout> layouts_;
};

// Reads one node object, then its components, then its children by recursion. The plain fields go
// into locals first, so a bad one is found before a node is created. After a later failure the
// partly built node is just left behind, as it is autoreleased.
SceneNode* SceneBuilder::node(const rapidjson::Value& v, const std::string& path, int depth, int* zOut) {
    // The root has depth 0, so a depth equal to kMaxDepth is still accepted. This bounds the
    // recursion below, which the JSON parser's iterative mode does not do.
    if (depth > SceneReader::kMaxDepth) {
        error_.fail(path, "nodes are nested more than 64 deep");
        return nullptr;
    }
    // Counts over the whole scene, not per parent, so many small lists cannot add up past the
    // limit.
    if (++nodes_ > SceneReader::kMaxNodes) {
        error_.fail(path, "the scene has more than 10000 nodes");
        return nullptr;
    }
    JsonFields f(v, path, error_);
    std::string name;
    int tag = Node::kInvalidTag, z = 0;
    Vec2 position, anchor, scale(1.f, 1.f);
    float rotation = 0.f;
    bool visible = true;
    if (!f.string("name", name) || !f.integer("tag", tag, INT32_MIN, INT32_MAX) ||
        !f.vec2("position", position) || !f.vec2("anchor", anchor, -100.f, 100.f) ||
        !f.scale("scale", scale) || !f.number("rotation", rotation, -1.0e5f, 1.0e5f) ||
        !f.boolean("visible", visible) || !f.integer("z", z, -1000000, 1000000))
        return nullptr;
    SceneNode* n = SceneNode::create();
    n->setName(name);
    n->setTag(tag);
    n->setPosition(position);
    n->setAnchor(anchor);
    n->setScale(scale.x, scale.y);
    n->setRotation(rotation);
    n->setVisible(visible);
    // The z order belongs to the link with the parent, so it is handed back for the caller's
    // addChild. The root is built with a null zOut.
    if (zOut) *zOut = z;

    // A null array only means there is nothing to loop over; f.ok() tells whether that was an
    // error, and the final return checks it again.
    const rapidjson::Value* comps = f.array("components", 100);
    for (rapidjson::SizeType i = 0; f.ok() && comps && i < comps->Size(); ++i)
        if (!component((*comps)[i], f.pathOf("components") + "[" + std::to_string(i) + "]", n))
            return nullptr;
    const rapidjson::Value* kids = f.array("children", SceneReader::kMaxNodes);
    for (rapidjson::SizeType i = 0; f.ok() && kids && i < kids->Size(); ++i) {
        int childZ = 0;
        SceneNode* child =
            node((*kids)[i], f.pathOf("children") + "[" + std::to_string(i) + "]", depth + 1, &childZ);
        if (!child) return nullptr;
        n->addChild(child, childZ);
    }
    return f.ok() ? n : nullptr;
}

bool SceneBuilder::component(const rapidjson::Value& v, const std::string& path, SceneNode* n) {
    JsonFields f(v, path, error_);
    std::string type, name, layoutFile;
    int z = 0;
    if (!f.string("type", type, true) || !f.string("name", name) || !f.integer("z", z, -1000000, 1000000))
        return false;
    if (type != "GUIComponent") return f.fail("type", "unknown component type \"" + type + "\"");
    if (!f.string("layout", layoutFile, true)) return false;
    if (layoutFile.empty()) return f.fail("layout", "must name a layout file");
    // Layout names are relative to the scene's folder: for a scene at ui/main.json, popup.json
    // becomes ui/popup.json.
    const std::string full = folder_.empty() ? layoutFile : folder_ + "/" + layoutFile;
    std::string text, why;
    if (!FileUtils::instance().readFile(full, text))
        return f.fail("layout", full + " cannot be found or read");
    LoadedLayout layout = LayoutReader::parse(text.data(), text.size(), full, why);
    // Passes on the layout parser's own reason along with the layout's path, so the message tells
    // which file to look in.
    if (!layout) return f.fail("layout", full + ": " + why);
    layouts_.push_back(layout);
    // A component without a name goes by its type, so SceneNode::component can still find it, as
    // "GUIComponent".
    n->addComponent(SceneComponent::create(type, name.empty() ? type : name, layout), z);
    return true;
}

}  // namespace

SceneNode* SceneReader::parse(const char* data, std::size_t size, const std::string& path,
                              std::string& error) {
    error.clear();
    // A null pointer counts as empty input, which then fails below as invalid JSON.
    if (!data && size) size = 0;
    if (size > kMaxFileBytes) {
        error = "the file is larger than 8 MiB";
        return nullptr;
    }
    rapidjson::Document doc;
    // The iterative flag keeps deeply nested input from using up the call stack here, before the
    // depth check in SceneBuilder::node gets to run.
    doc.Parse<rapidjson::kParseIterativeFlag>(data ? data : "", size);
    if (doc.HasParseError()) {
        error = "not valid JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return nullptr;
    }
    JsonError err;
    JsonFields top(doc, "", err);
    std::string type;
    int version = 1;
    if (top.string("type", type, true) && type != "scene")
        top.fail("type", "is \"" + type + "\", not \"scene\"");
    top.integer("version", version, 1, 1);
    // The root is looked up only while the header is good. A missing one is recorded as an error,
    // so rootValue is not null once the test below has passed.
    const rapidjson::Value* rootValue = top.ok() ? top.member("root") : nullptr;
    if (top.ok() && !rootValue) top.fail("root", "is missing");
    if (err.failed()) {
        error = err.message();
        return nullptr;
    }
    std::size_t slash = path.find_last_of('/');
    // The folder is the part before the last slash; a path without a slash gives an empty folder,
    // and layout names are then used as they stand.
    SceneBuilder builder(err, slash == std::string::npos ? std::string() : path.substr(0, slash));
    SceneNode* root = builder.node(*rootValue, "root", 0, nullptr);
    if (!root || err.failed()) {
        error = err.failed() ? err.message() : "root: could not be built";
        return nullptr;
    }
    return root;
}

SceneNode* SceneReader::loadFromMemory(const char* data, std::size_t size, const std::string& path) {
    std::string error;
    SceneNode* root = parse(data, size, path, error);
    if (!root) {
        Log::error("scene", "%s: %s", path.c_str(), error.c_str());
        return nullptr;
    }
    // Register only once the whole scene is read, so a failed scene leaves nothing behind.
    for (const auto& comp : root->components()) LayoutReader::registerTimelines(comp->layout());
    // The root's own components are done above, so the walk starts at its children. Layout widgets
    // are visited too, since they hang in the same tree; the cast passes over them but their
    // children are still searched.
    std::vector<Node*> stack(root->children().begin(), root->children().end());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        if (auto* sn = dynamic_cast<SceneNode*>(n))
            for (const auto& comp : sn->components()) LayoutReader::registerTimelines(comp->layout());
        stack.insert(stack.end(), n->children().begin(), n->children().end());
    }
    return root;
}

SceneNode* SceneReader::load(const std::string& path) {
    std::string text;
    if (!FileUtils::instance().readFile(path, text)) {
        Log::error("scene", "%s: cannot be found or read", path.c_str());
        return nullptr;
    }
    return loadFromMemory(text.data(), text.size(), path);
}

}  // namespace engine
