#pragma once
#include <rapidjson/fwd.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/geometry.h"
#include "engine/text_alignment.h"
#include "engine/ui/widget.h"

namespace pugi {
class xml_document;
}
namespace engine {
class EventDispatcher;
class KeyListener;
class Node;
class Text;
}  // namespace engine

// Static helpers shared by every screen. Each concern is defined in its own
// file: the text table and language (TextTable.cpp), reading asset files
// (AssetFiles.cpp), widget wiring (WidgetWiring.cpp), number displays and
// formatting (NumberDisplay.cpp), strings and JSON (StringUtils.cpp), time and
// random integers (ClockAndRandom.cpp).
class cUtils {
  public:
    using TouchCallback = engine::Widget::TouchCallback;
    // Called with the key code when a key is released.
    using KeyCallback = std::function<void(int keyCode)>;

    // Tag of the number display that replaces a "[r]" text.
    static constexpr int NUMBER_TEXT_TAG = 111;

    // --- text table and language -----------------------------------------
    // The language table's size: indices 0 and 1, both English.
    static constexpr int LANGUAGE_COUNT = 2;

    // Text of `key` in the current language; "NOT FOUND!" for an unknown key or
    // an unreadable table, "" when the entry lacks the language. The pointer
    // stays valid until clearUtilsData().
    static const char* getText(const char* key);
    // Formats `keyFormat` with n (printf rules), then looks the key up.
    static const char* getText(const char* keyFormat, int n);

    static int getCurrentLanguage();
    // Also writes the application object's copy. Indices outside the language
    // table select language 0.
    static void setLanguage(int index);
    static const char* getLanguageName(int index);
    // First index whose code is `code`, else -1.
    static int getLanguageID(const char* code);
    static std::string getVersion();

    // Gives "[s]" texts and "[i]" images under root (a widget, or a plain node
    // holding widgets) the current language. Always false.
    static bool localizeScene(engine::Node* root);

    // Frees the text table; the next lookup reads the file again.
    static void clearUtilsData();

    // --- files --------------------------------------------------------------
    // The whole file ("" when it can't be read), after forgetting cached paths.
    static std::string getTextFromFile(const char* path);
    // Reads and parses an XML asset into doc (loadXmlAsset); false, with one
    // error line naming the file and the problem, on failure.
    static bool loadXmlDoc(const char* path, pugi::xml_document& doc);

    // --- widget trees and input -------------------------------------------
    // Sets callback on every button under root (root included). False for a null root.
    static bool registerTouchHandle(engine::Node* root, const TouchCallback& callback);
    // The same for every touch-enabled widget that is not a button.
    static bool registerAnyTouchHandle(engine::Node* root, const TouchCallback& callback);
    // Our renderer draws every image as its own quad, so there is nothing to
    // batch; the walk is kept for its callers' shape. Always false.
    static bool registerBatchNode(engine::Node* root, engine::Node* batch);
    // A key listener bound to node (it lives while node is in the scene).
    static engine::KeyListener* registerKeyboardListener(engine::Node* node,
                                                         engine::EventDispatcher* dispatcher,
                                                         KeyCallback callback);
    static bool isNodeVisible(engine::Node* node);
    // True when parent is child or one of its ancestors.
    static bool isChildOf(engine::Node* parent, engine::Node* child);
    // name1 anywhere under root, then each further name (const char*) among the
    // direct children of the previous widget. Null for count 0 or a miss.
    static engine::Widget* seekWidget(engine::Node* root, int count, ...);
    static void setAlignmentText(engine::Text* text, engine::TextHAlign horizontal,
                                 engine::TextVAlign vertical);

    // --- number displays ----------------------------------------------------
    // Puts a digit-sprite number display (tag 111) on every bitmap-font text
    // whose name contains "[r]".
    static void replaceNumberText(engine::Node* root);
    static void setNumberText(engine::Widget* text, const std::string& digits);
    static void setNumberColor(engine::Widget* text, engine::Color3 colour);
    // digits with separator before every group of three counted from the right.
    static std::string formatNumber(const char* digits, char separator);

    // --- strings, time, randomness, JSON -----------------------------------
    // Drops spaces, then cuts at every delimiter character; empty parts are kept.
    static std::vector<std::string> split(const std::string& text, const std::string& delimiters);
    static std::string replaceString(const std::string& text, const std::string& from, const std::string& to);
    static std::string serializeRapidJsonToString(const rapidjson::Value& value);
    static int64_t currentTimeMillis();
    static int64_t getTime();
    // low + (r mod (high - low)); low when high <= low.
    static int getRandom(int low, int high);
    static int getRandom(int n);
    // The free utf8_encode (Utf8Encode.h).
    static std::string utf8_encode(const std::wstring& text);

    static pugi::xml_document* m_textDataDoc;
    static int m_iLanguage;
};
