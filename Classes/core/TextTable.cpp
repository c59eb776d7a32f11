// cUtils: the text table, the language index and the localisation of layouts.

#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "core/AssetFiles.h"
#include "core/GameApplication.h"
#include "core/cUtils.h"
#include "engine/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"

namespace {

constexpr const char* kTag = "cUtils";
constexpr const char* kTextTablePath = "text/text.xml";
constexpr const char* kNotFound = "NOT FOUND!";
constexpr const char* kLocalizedImage = "gfx/localize/img%s_%s.png";
// The name serves both as the attribute read from the text table and as the suffix of localized
// image files.
const char* const LANGUAGE_NAME[cUtils::LANGUAGE_COUNT] = {"en", "en"};

bool validLanguage(int index) {
    return index >= 0 && index < cUtils::LANGUAGE_COUNT;
}

// Whatever goes wrong leaves an empty document and one error line, so every
// lookup then yields the not-found text.
void loadTextTable(pugi::xml_document& doc) {
    std::string failure;
    if (!loadXmlAsset(kTextTablePath, doc, failure)) {
        engine::Log::error(kTag, "text table %s; texts show \"%s\"", failure.c_str(), kNotFound);
        return;
    }
    if (!doc.child("params")) {
        engine::Log::error(kTag, "text table %s has no params element; texts show \"%s\"", kTextTablePath,
                           kNotFound);
    }
}

// Compares exactly three characters, so prefix must be three long.
bool hasPrefix(const std::string& name, const char* prefix) {
    return name.compare(0, 3, prefix) == 0;
}

}  // namespace

pugi::xml_document* cUtils::m_textDataDoc = nullptr;
int cUtils::m_iLanguage = 0;

// The table is loaded on first use. The result points into the table or at a constant, so don't
// free it, and don't keep it past clearUtilsData.
const char* cUtils::getText(const char* key) {
    // The pointer is set even when loading fails, so a broken table is not read again on each
    // call, only after clearUtilsData.
    if (!m_textDataDoc) {
        m_textDataDoc = new pugi::xml_document();
        loadTextTable(*m_textDataDoc);
    }
    if (!key) return kNotFound;
    for (pugi::xml_node text = m_textDataDoc->child("params").child("text"); text;
         text = text.next_sibling("text")) {
        if (std::strcmp(text.attribute("id").value(), key) == 0) {
            // The first entry with the id wins. If it lacks the language's attribute, pugixml
            // yields an empty string, not the not-found text.
            return text.attribute(getLanguageName(m_iLanguage)).value();
        }
    }
    return kNotFound;
}

const char* cUtils::getText(const char* keyFormat, int n) {
    if (!keyFormat) return getText(static_cast<const char*>(nullptr));
    // Holds the built key, such as "TXT_3" from "TXT_%d" and 3. Keys beyond 255 characters are cut
    // and then looked up as cut.
    char key[256];
    std::snprintf(key, sizeof key, keyFormat, n);
    return getText(key);
}

int cUtils::getCurrentLanguage() {
    return m_iLanguage;
}

void cUtils::setLanguage(int index) {
    if (!validLanguage(index)) {
        engine::Log::error(kTag, "language index %d is out of range; using 0", index);
        index = 0;
    }
    m_iLanguage = index;
    // The application keeps its own copy of the index, updated here when an instance exists.
    if (GameApplication* app = GameApplication::getInstance()) app->m_language = index;
}

const char* cUtils::getLanguageName(int index) {
    if (!validLanguage(index)) {
        engine::Log::error(kTag, "language index %d is out of range; using 0", index);
        index = 0;
    }
    return LANGUAGE_NAME[index];
}

// Returns the lowest index with this code, or -1 for a null or unknown one.
int cUtils::getLanguageID(const char* code) {
    if (!code) return -1;
    for (int i = 0; i < LANGUAGE_COUNT; ++i) {
        if (std::strcmp(LANGUAGE_NAME[i], code) == 0) return i;
    }
    return -1;
}

std::string cUtils::getVersion() {
    GameApplication* app = GameApplication::getInstance();
    return app ? app->getVersionName() : std::string();
}

// Uses name prefixes set in the layout: "[s]" marks a text and "[i]" a localized image. The result
// is false on every path, so it tells the caller nothing.
bool cUtils::localizeScene(engine::Node* root) {
    if (!root) return false;
    const std::string& name = root->name();
    if (name.size() >= 3) {
        const std::string rest = name.substr(3);
        if (hasPrefix(name, "[s]")) {
            // "[s]PLAY" looks up "TXT_PLAY".
            const std::string key = "TXT_" + rest;
            if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(root)) {
                bitmap->setString(getText(key.c_str()));
            } else if (auto* text = dynamic_cast<engine::Text*>(root)) {
                text->setString(getText(key.c_str()));
            }
        } else if (hasPrefix(name, "[i]")) {
            if (auto* image = dynamic_cast<engine::ImageView*>(root)) {
                char path[512];
                // "[i]Title" in "en" gives "gfx/localize/imgTitle_en.png".
                std::snprintf(path, sizeof path, kLocalizedImage, rest.c_str(),
                              getLanguageName(getCurrentLanguage()));
                image->loadTexture(path, false);
            } else if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(root)) {
                bitmap->setString(rest);
                engine::Log::debug(kTag, "title %s", rest.c_str());
            }
        }
    }
    // A copy: setting a text never adds children, but a caller's widget might.
    const std::vector<engine::Node*> children = root->children();
    for (engine::Node* child : children) {
        // A child that is not a widget ends the walk there, so widgets beneath it are not
        // localized. The root itself may be a plain node.
        if (dynamic_cast<engine::Widget*>(child)) localizeScene(child);
    }
    return false;
}

// Pointers handed out by getText dangle after this. The next getText loads the table again.
void cUtils::clearUtilsData() {
    delete m_textDataDoc;
    m_textDataDoc = nullptr;
}
