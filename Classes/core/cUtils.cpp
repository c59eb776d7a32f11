/*
 * Supplies the static helpers that screens call for localized texts, widget wiring, number
 * displays, strings, time and random integers. The text table is one shared XML document, loaded
 * by the first getText() and kept until clearUtilsData(), and the language index picks which
 * attribute of an entry is read. The recursive tree walks copy a node's child list before
 * descending into it. Number displays take two steps: replaceNumberText() attaches them to marked
 * texts, and only then can setNumberText() and setNumberColor() find them by tag.
 */
#include "core/cUtils.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <pugixml.hpp>

#include "core/GameApplication.h"
#include "core/cNumberText.h"
#include "engine/bitmap_label.h"
#include "engine/clock.h"
#include "engine/event_dispatcher.h"
#include "engine/file_utils.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"

namespace {

constexpr const char* kTag = "cUtils";
constexpr const char* kTextTablePath = "text/text.xml";
constexpr const char* kNotFound = "NOT FOUND!";
constexpr const char* kLocalizedImage = "gfx/localize/img%s_%s.png";
// The header's LANGUAGE_COUNT states the same size separately, so another language has to change
// both.
constexpr int kLanguageCount = 2;
const char* const LANGUAGE_NAME[kLanguageCount] = {"en", "en"};

bool validLanguage(int index) {
    return index >= 0 && index < kLanguageCount;
}

// Reads and parses the table. Whatever goes wrong leaves an empty document and
// one error line, so every lookup then yields the not-found text.
void loadTextTable(pugi::xml_document& doc) {
    std::string data;
    if (!engine::FileUtils::instance().readFile(kTextTablePath, data)) {
        engine::Log::error(kTag, "text table %s could not be read; texts show \"%s\"", kTextTablePath,
                           kNotFound);
        return;
    }
    pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size());
    if (!result) {
        engine::Log::error(kTag, "text table %s is malformed (%s at offset %lld); texts show \"%s\"",
                           kTextTablePath, result.description(), static_cast<long long>(result.offset),
                           kNotFound);
        // pugixml can keep the part of the tree it parsed before the error; the reset stops
        // lookups from finding entries in half a table.
        doc.reset();
        return;
    }
    if (!doc.child("params")) {
        engine::Log::error(kTag, "text table %s has no params element; texts show \"%s\"", kTextTablePath,
                           kNotFound);
    }
}

// Compares exactly three characters, so prefix must be three long; a shorter name simply fails to
// match.
bool hasPrefix(const std::string& name, const char* prefix) {
    return name.compare(0, 3, prefix) == 0;
}

}  // namespace

pugi::xml_document* cUtils::m_textDataDoc = nullptr;
int cUtils::m_iLanguage = 0;

// --- text table and language -------------------------------------------------

const char* cUtils::getText(const char* key) {
    // The document exists even when loading failed, so a missing file is read and logged once
    // rather than at every lookup, until clearUtilsData() drops it.
    if (!m_textDataDoc) {
        m_textDataDoc = new pugi::xml_document();
        loadTextTable(*m_textDataDoc);
    }
    if (!key) return kNotFound;
    for (pugi::xml_node text = m_textDataDoc->child("params").child("text"); text;
         text = text.next_sibling("text")) {
        // A missing id attribute reads as "" in pugixml, never null, so strcmp always gets a
        // string. With duplicate ids the first entry in file order wins.
        if (std::strcmp(text.attribute("id").value(), key) == 0) {
            return text.attribute(getLanguageName(m_iLanguage)).value();
        }
    }
    return kNotFound;
}

const char* cUtils::getText(const char* keyFormat, int n) {
    if (!keyFormat) return getText(static_cast<const char*>(nullptr));
    char key[256];
    // The format must consume exactly one int: "TXT_ITEM_%d" with 3 looks up "TXT_ITEM_3". A
    // result longer than 255 characters is cut and then looked up in its cut form.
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
    // Without an application object only m_iLanguage changes, and that is the index getText()
    // uses.
    if (GameApplication* app = GameApplication::getInstance()) app->m_language = index;
}

const char* cUtils::getLanguageName(int index) {
    if (!validLanguage(index)) {
        engine::Log::error(kTag, "language index %d is out of range; using 0", index);
        index = 0;
    }
    return LANGUAGE_NAME[index];
}

int cUtils::getLanguageID(const char* code) {
    if (!code) return -1;
    for (int i = 0; i < kLanguageCount; ++i) {
        // Both table entries are "en", so that code gives 0.
        if (std::strcmp(LANGUAGE_NAME[i], code) == 0) return i;
    }
    return -1;
}

std::string cUtils::getVersion() {
    GameApplication* app = GameApplication::getInstance();
    return app ? app->getVersionName() : std::string();
}

bool cUtils::localizeScene(engine::Node* root) {
    if (!root) return false;
    const std::string& name = root->name();
    // substr(3) throws on a name shorter than three characters, so such names skip the marker
    // tests, though their children are still visited.
    if (name.size() >= 3) {
        const std::string rest = name.substr(3);
        if (hasPrefix(name, "[s]")) {
            // The marker is replaced by the key prefix: "[s]PLAY" shows the text of TXT_PLAY.
            const std::string key = "TXT_" + rest;
            if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(root)) {
                bitmap->setString(getText(key.c_str()));
            } else if (auto* text = dynamic_cast<engine::Text*>(root)) {
                text->setString(getText(key.c_str()));
            }
        } else if (hasPrefix(name, "[i]")) {
            if (auto* image = dynamic_cast<engine::ImageView*>(root)) {
                char path[512];
                // With language 0, a widget named "[i]title" loads gfx/localize/imgtitle_en.png.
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
        // Only widget children are followed, so widgets below a plain node are not reached unless
        // that node is itself passed as root.
        if (dynamic_cast<engine::Widget*>(child)) localizeScene(child);
    }
    return false;
}

void cUtils::clearUtilsData() {
    // Pointers handed out by getText() point into this document and dangle from here on; callers
    // must fetch their texts again.
    delete m_textDataDoc;
    m_textDataDoc = nullptr;
}

std::string cUtils::getTextFromFile(const char* path) {
    engine::FileUtils& files = engine::FileUtils::instance();
    // The purge comes first, so it happens even when path is null or the read fails.
    files.purgeCachedEntries();
    std::string data;
    if (!path || !files.readFile(path, data)) return std::string();
    return data;
}

bool cUtils::loadXmlDoc(const char* path, pugi::xml_document& doc) {
    std::string data;
    if (!path || !engine::FileUtils::instance().readFile(path, data)) {
        engine::Log::debug(kTag, "%s could not be read", path ? path : "(null)");
        return false;
    }
    // load_buffer() parses its own copy, so data may go out of scope while doc lives on. After a
    // parse error doc can hold a partial tree, so use it only when this returns true.
    pugi::xml_parse_result result = doc.load_buffer(data.data(), data.size());
    if (!result) {
        engine::Log::debug(kTag, "%s is malformed: %s", path, result.description());
        return false;
    }
    return true;
}

// --- widget trees and input ----------------------------------------------------

bool cUtils::registerTouchHandle(engine::Node* root, const TouchCallback& callback) {
    if (!root) return false;
    auto* widget = dynamic_cast<engine::Widget*>(root);
    // The walk goes on below a button and through plain nodes, so nested buttons get the callback
    // too. Buttons added to the tree later do not.
    if (widget && widget->isKind(engine::WidgetKind::Button)) widget->setTouchCallback(callback);
    // A copy: a callback may add or remove widgets.
    const std::vector<engine::Node*> children = root->children();
    for (engine::Node* child : children) registerTouchHandle(child, callback);
    return true;
}

bool cUtils::registerAnyTouchHandle(engine::Node* root, const TouchCallback& callback) {
    if (!root) return false;
    auto* widget = dynamic_cast<engine::Widget*>(root);
    // Buttons are left out, so this and registerTouchHandle() can run on the same tree with
    // different callbacks without overwriting each other. Touch must be enabled before the call,
    // since the flag is read only now.
    if (widget && widget->isTouchEnabled() && !widget->isKind(engine::WidgetKind::Button)) {
        widget->setTouchCallback(callback);
    }
    const std::vector<engine::Node*> children = root->children();
    for (engine::Node* child : children) registerAnyTouchHandle(child, callback);
    return true;
}

bool cUtils::registerBatchNode(engine::Node* root, engine::Node* batch) {
    (void)root;
    (void)batch;
    return false;
}

engine::KeyListener* cUtils::registerKeyboardListener(engine::Node* node, engine::EventDispatcher* dispatcher,
                                                      KeyCallback callback) {
    if (!node || !dispatcher) {
        ENGINE_CHECK(node && dispatcher);
        return nullptr;
    }
    engine::KeyListener* listener = engine::KeyListener::create();
    // The callback is set before the dispatcher receives the listener, so the listener is complete
    // once registered.
    listener->onKeyReleased = std::move(callback);
    dispatcher->addKeyListener(listener, node);
    return listener;
}

bool cUtils::isNodeVisible(engine::Node* node) {
    if (!node) {
        ENGINE_CHECK(node);
        return false;
    }
    return node->isVisibleInTree();
}

bool cUtils::isChildOf(engine::Node* parent, engine::Node* child) {
    if (!parent || !child) {
        ENGINE_CHECK(parent && child);
        return false;
    }
    // Climbs from child towards the root, which costs the depth of the node rather than a search
    // of parent's whole subtree.
    for (engine::Node* n = child; n; n = n->parent()) {
        if (n == parent) return true;
    }
    return false;
}

engine::Widget* cUtils::seekWidget(engine::Node* root, int count, ...) {
    if (!root || count <= 0) return nullptr;
    va_list names;
    va_start(names, count);
    engine::Widget* found = nullptr;
    for (int i = 0; i < count; ++i) {
        // The compiler can't check these arguments: count must not exceed the names passed, and
        // each must be a const char*. With count 2 and "panel", "title", panel may sit at any
        // depth, but title must be a direct child of it.
        const char* name = va_arg(names, const char*);
        if (!name) {
            found = nullptr;
            break;
        }
        found = i == 0 ? engine::findWidgetByName(root, name) : engine::findChildWidgetByName(found, name);
        // A miss ends the search before a null widget becomes the next parent; breaking instead of
        // returning still reaches va_end.
        if (!found) break;
    }
    va_end(names);
    return found;
}

void cUtils::setAlignmentText(engine::Text* text, engine::TextHAlign horizontal,
                              engine::TextVAlign vertical) {
    if (!text) return;
    text->setTextHorizontalAlignment(horizontal);
    text->setTextVerticalAlignment(vertical);
}

// --- number displays -------------------------------------------------------------

void cUtils::replaceNumberText(engine::Node* root) {
    if (!root) return;
    auto* text = dynamic_cast<engine::TextBitmap*>(root);
    // The marker may stand anywhere in the name. The tag test makes a second run over the same
    // tree harmless, as a text that has its display is left alone.
    if (text && text->name().find("[r]") != std::string::npos && !text->childByTag(NUMBER_TEXT_TAG)) {
        cNumberText* number = cNumberText::create();
        if (number) {
            number->setTag(NUMBER_TEXT_TAG);
            text->addChild(number);
            // The label is hidden, not removed, because its colour is still read below for the
            // digits.
            text->labelRenderer()->setVisible(false);
            // The display's origin becomes the text's anchor point.
            text->setContentSize(engine::Size(0.f, 0.f));
            const engine::Vec2 anchor = text->anchor();
            // For other anchors the display keeps the alignment it was created with.
            if (anchor == engine::Vec2(0.5f, 0.5f)) {
                number->setAlignment(cNumberText::ALIGN_CENTER);
            } else if (anchor == engine::Vec2(1.f, 0.5f)) {
                number->setAlignment(cNumberText::ALIGN_LEFT);
            } else if (anchor == engine::Vec2(0.f, 0.5f)) {
                number->setAlignment(cNumberText::ALIGN_RIGHT);
            }
            // The label's colour already holds the text's tint; cascading it
            // again would tint the digits twice.
            text->setCascadesColor(false);
            number->setColor(text->labelRenderer()->color());
        }
    }
    const std::vector<engine::Node*> children = root->children();
    for (engine::Node* child : children) {
        // The child list was copied after the display was added, so it can contain the new
        // display; its own nodes are not searched.
        if (child->tag() == NUMBER_TEXT_TAG && dynamic_cast<cNumberText*>(child)) continue;
        replaceNumberText(child);
    }
}

namespace {

cNumberText* numberDisplayOf(engine::Widget* text) {
    // Both tag and type must match, so another child that happens to use tag 111 is not taken for
    // a display. On null the setters change nothing.
    cNumberText* number =
        text ? dynamic_cast<cNumberText*>(text->childByTag(cUtils::NUMBER_TEXT_TAG)) : nullptr;
    if (!number) {
        engine::Log::error(kTag, "%s has no number display; was replaceNumberText run on it?",
                           text ? text->name().c_str() : "(null)");
    }
    return number;
}

}  // namespace

void cUtils::setNumberText(engine::Widget* text, const std::string& digits) {
    if (cNumberText* number = numberDisplayOf(text)) number->setText(digits);
}

void cUtils::setNumberColor(engine::Widget* text, engine::Color3 colour) {
    if (cNumberText* number = numberDisplayOf(text)) number->setColor(colour);
}

std::string cUtils::formatNumber(const char* digits, char separator) {
    if (!digits) return std::string();
    const std::size_t len = std::strlen(digits);
    std::string out;
    out.reserve(len + len / 3);
    // Builds the result backwards, counting from the last digit. "1234567" with ',' becomes
    // "765,432,1", which the reverse turns into "1,234,567". A separator is added only when
    // another digit follows, so "123" gets none.
    for (std::size_t fromEnd = 0; fromEnd < len; ++fromEnd) {
        if (fromEnd > 0 && fromEnd % 3 == 0) out.push_back(separator);
        out.push_back(digits[len - 1 - fromEnd]);
    }
    std::reverse(out.begin(), out.end());
    return out;
}

// --- strings, time, randomness, JSON -------------------------------------------

std::vector<std::string> cUtils::split(const std::string& text, const std::string& delimiters) {
    std::string rest;
    rest.reserve(text.size());
    for (char c : text) {
        if (c != ' ') rest.push_back(c);
    }
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        // Each delimiter character cuts by itself: "1, 2,,3" with "," loses its space and gives
        // "1", "2", "" and "3".
        const std::size_t at = delimiters.empty() ? std::string::npos : rest.find_first_of(delimiters, start);
        if (at == std::string::npos) break;
        parts.push_back(rest.substr(start, at - start));
        start = at + 1;
    }
    // The tail is added even when empty, so the result has at least one part: "" gives one empty
    // string, and "a," gives "a" and "".
    parts.push_back(rest.substr(start));
    return parts;
}

std::string cUtils::replaceString(const std::string& text, const std::string& from, const std::string& to) {
    // An empty pattern matches at every position, so the loop below would never end.
    if (from.empty()) return text;
    std::string out = text;
    std::size_t at = 0;
    while ((at = out.find(from, at)) != std::string::npos) {
        out.replace(at, from.size(), to);
        // Continues after the inserted text, so a replacement that contains the pattern is not
        // replaced again: "a" to "aa" turns "aba" into "aabaa".
        at += to.size();
    }
    return out;
}

std::string cUtils::serializeRapidJsonToString(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

int64_t cUtils::currentTimeMillis() {
    return engine::Clock::global().nowMillis();
}

int64_t cUtils::getTime() {
    return engine::Clock::global().nowSeconds();
}

int cUtils::getRandom(int low, int high) {
    if (high <= low) return low;
    // A value in rand()'s range, from the engine's one source of randomness.
    const uint32_t r = engine::Random::global().nextU32() & 0x7fffffffu;
    // The difference is taken in 64 bits because two distant ints can overflow an int. The upper
    // bound is excluded: for 5 and 8 the span is 3, and r = 10 gives 5 + 1 = 6.
    const int64_t span = static_cast<int64_t>(high) - low;
    return static_cast<int>(low + static_cast<int64_t>(r) % span);
}

int cUtils::getRandom(int n) {
    return getRandom(0, n);
}

std::string cUtils::utf8_encode(const std::wstring& text) {
    (void)text;
    return std::string();
}
