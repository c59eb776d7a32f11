/*
 * Turns a JSON layout into a widget tree with its timelines. parse() checks the size, the syntax
 * and the top-level members, loads the sprite sheets, then lets one Builder make the tree from the
 * root down and after it the timelines, whose tracks look up their widgets in the finished tree.
 * The Builder and its JsonFields share one JsonError, so the first problem ends the build and
 * becomes the error text of parse(). load() reads a file and passes it to loadFromMemory(), which
 * logs a failure or registers the timelines.
 */
#include "engine/ui/layout_reader.h"

#include <rapidjson/document.h>
#include <rapidjson/error/en.h>

#include <memory>
#include <set>
#include <vector>

#include "engine/bitmap_label.h"
#include "engine/file_utils.h"
#include "engine/label.h"
#include "engine/log.h"
#include "engine/sprite_frame_cache.h"
#include "engine/ui/button.h"
#include "engine/ui/check_box.h"
#include "engine/ui/edit_box.h"
#include "engine/ui/image_view.h"
#include "engine/ui/list_view.h"
#include "engine/ui/loading_bar.h"
#include "engine/ui/page_view.h"
#include "engine/ui/panel.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/timeline_manager.h"
#include "engine/ui/widget_search.h"
#include "json_fields.h"

namespace engine {
namespace {

// The iterative parser keeps its nesting state on the heap instead of the call stack. Thousands of
// opening brackets in a row therefore cannot exhaust the call stack here, long before the depth
// check in widget() gets to run.
constexpr unsigned kParseFlags = rapidjson::kParseIterativeFlag;

// The position of a name is cast straight to WidgetKind in widget(), so this table has to follow
// the order of the enumerators. "button" is at index 2 and must meet WidgetKind::Button there; a
// new kind needs its name at the matching place and a case in make().
const std::initializer_list<const char*> kKindNames = {
    "widget",   "panel",      "button",     "image",    "text",     "bitmapText", "slider",
    "checkBox", "loadingBar", "scrollView", "listView", "pageView", "editBox"};

// Builds one document. A method that returns null or false has left its reason in error_, so
// callers just pass the failure up without adding a message of their own.
class Builder {
  public:
    Builder(JsonError& error) : error_(error) {}

    Widget* widget(const rapidjson::Value& v, const std::string& path, int depth, int* zOut = nullptr);
    bool timelines(const rapidjson::Value* list, const std::string& path, Widget* root, TimelineList& out);

  private:
    Widget* make(WidgetKind kind);
    bool common(JsonFields& f, Widget* w, bool& sized, int& z);
    bool specific(JsonFields& f, Widget* w, bool sized);
    bool panel(JsonFields& f, Panel* p);
    bool scroll(JsonFields& f, ScrollView* s);
    bool children(JsonFields& f, Widget* w, int depth);
    bool timeline(const rapidjson::Value& v, const std::string& path, Widget* root, TimelineList& out,
                  std::set<std::string>& names);
    bool key(const rapidjson::Value& v, const std::string& path, TimelineKey& out);

    JsonError& error_;
    // Running totals for the whole document, never reset between arrays. The limits given to
    // array() bound one array at a time; these catch a file that stays under that limit in many
    // arrays but goes over it in sum.
    std::size_t widgets_ = 0;
    std::size_t tracks_ = 0;
    std::size_t keys_ = 0;
};

Widget* Builder::make(WidgetKind kind) {
    switch (kind) {
        case WidgetKind::Widget:
            return Widget::create();
        case WidgetKind::Panel:
            return Panel::create();
        case WidgetKind::Button:
            return Button::create();
        case WidgetKind::ImageView:
            return ImageView::create();
        case WidgetKind::Text:
            return Text::create();
        case WidgetKind::TextBitmap:
            return TextBitmap::create();
        case WidgetKind::Slider:
            return Slider::create();
        case WidgetKind::CheckBox:
            return CheckBox::create();
        case WidgetKind::LoadingBar:
            return LoadingBar::create();
        case WidgetKind::ScrollView:
            return ScrollView::create();
        case WidgetKind::ListView:
            return ListView::create();
        case WidgetKind::PageView:
            return PageView::create();
        // Starts with an empty size; common() gives the box its real one when the file has a
        // "size" member.
        case WidgetKind::EditBox:
            return EditBox::create(Size());
    }
    return nullptr;
}

// Makes one widget and, through children(), everything below it; the two call each other once per
// level. The depth and count checks come before anything is created, so they bound both the
// recursion and the number of widgets. The root has depth 0, so with the limit of 64 named in the
// message a widget at depth 64 is still built and one at 65 fails.
Widget* Builder::widget(const rapidjson::Value& v, const std::string& path, int depth, int* zOut) {
    if (depth > LayoutReader::kMaxDepth) {
        error_.fail(path, "widgets are nested more than 64 deep");
        return nullptr;
    }
    if (++widgets_ > LayoutReader::kMaxWidgets) {
        error_.fail(path, "the layout has more than 20000 widgets");
        return nullptr;
    }
    JsonFields f(v, path, error_);
    if (!f.ok()) return nullptr;
    std::string kindName;
    if (!f.string("kind", kindName, true)) return nullptr;
    // Stays at -1 when no name matches, which is how an unknown kind is told from "widget" at
    // index 0.
    int kind = -1, i = 0;
    for (const char* n : kKindNames) {
        if (kindName == n) kind = i;
        ++i;
    }
    if (kind < 0) {
        f.fail("kind", "unknown widget kind \"" + kindName + "\"");
        return nullptr;
    }
    Widget* w = make(static_cast<WidgetKind>(kind));
    bool sized = false;
    int z = 0;
    // The order matters. common() finds out whether the file gives a size, which specific() needs
    // before it loads images, and children() comes last so that a list already has its margin,
    // gravity and direction when items are pushed into it.
    if (!common(f, w, sized, z) || !specific(f, w, sized) || !children(f, w, depth)) return nullptr;
    // The z order is handed back rather than set here because it takes effect when the parent adds
    // the child. The root is built without zOut, so its "z" is checked but goes nowhere.
    if (zOut) *zOut = z;
    // Lays the list out once more with its children in place. This also covers a list without
    // children, and it computes the inner size from the items, replacing an "innerSize" taken from
    // the file.
    if (auto* list = dynamic_cast<ListView*>(w)) list->refreshView();
    return w;
}

// Reads the members shared by all kinds into locals and calls the setters after the last read has
// passed, so a bad member leaves the widget as it was made. Anchor, touch and clipping start from
// the widget's own values, which differ by kind; the others start from fixed defaults that are
// applied even when the member is absent.
bool Builder::common(JsonFields& f, Widget* w, bool& sized, int& z) {
    std::string name;
    int tag = Node::kInvalidTag, opacity = 255;
    Vec2 position, anchor = w->anchor(), scale(1.f, 1.f);
    Size size;
    bool visible = true, touch = w->isTouchEnabled(), enabled = true, clipping = w->isClippingEnabled();
    float rotation = 0.f;
    Color3 color;
    if (!f.string("name", name) || !f.integer("tag", tag, INT32_MIN, INT32_MAX) ||
        !f.vec2("position", position) || !f.vec2("anchor", anchor, -100.f, 100.f) || !f.size("size", size) ||
        !f.boolean("visible", visible) || !f.boolean("touchEnabled", touch) ||
        !f.boolean("enabled", enabled) || !f.integer("opacity", opacity, 0, 255) ||
        !f.color("color", color) || !f.scale("scale", scale) ||
        !f.number("rotation", rotation, -1.0e5f, 1.0e5f) || !f.boolean("clipping", clipping))
        return false;
    // z goes to the caller's variable, which keeps its 0 when the member is absent.
    if (!f.integer("z", z, -1000000, 1000000)) return false;
    // Presence decides, not the value: an explicit size of zero by zero still counts as sized and
    // keeps images from setting the size.
    sized = f.has("size");
    w->setName(name);
    w->setTag(tag);
    w->setAnchor(anchor);
    w->setPosition(position);
    if (sized) w->setSize(size);
    w->setVisible(visible);
    w->setTouchEnabled(touch);
    w->setEnabled(enabled);
    w->setOpacity(static_cast<uint8_t>(opacity));
    w->setColor(color);
    w->setScale(scale.x, scale.y);
    w->setRotation(rotation);
    w->setClippingEnabled(clipping);
    return true;
}

// Applies the background members, for plain panels and for scroll views alike. The colour is set
// only when the file names one, so a panel without it keeps the state it was created with, while
// opacity, scale9 and insets are written in every case. The image follows once scale9 and insets
// are in place.
bool Builder::panel(JsonFields& f, Panel* p) {
    Color3 bg;
    int bgOpacity = 255;
    ImageSource image;
    bool scale9 = false;
    Rect insets;
    if (!f.color("backgroundColor", bg) || !f.integer("backgroundOpacity", bgOpacity, 0, 255) ||
        !f.image("backgroundImage", image) || !f.boolean("scale9", scale9) || !f.rect("capInsets", insets))
        return false;
    if (f.has("backgroundColor")) p->setBackgroundColor(bg);
    p->setBackgroundColorOpacity(static_cast<uint8_t>(bgOpacity));
    p->setBackgroundImageScale9Enabled(scale9);
    p->setBackgroundImageCapInsets(insets);
    if (!image.empty()) p->setBackgroundImage(image.name, image.fromFrame);
    return true;
}

// Direction and bounce start from the current values of the view, so absent members change
// nothing. The index from choice() is cast to Direction, which ties the order of the three names
// to that enum.
bool Builder::scroll(JsonFields& f, ScrollView* s) {
    int direction = static_cast<int>(s->direction());
    bool bounce = s->isBounceEnabled();
    Size inner;
    if (!f.choice("direction", direction, {"vertical", "horizontal", "both"}) ||
        !f.boolean("bounce", bounce) || !f.size("innerSize", inner))
        return false;
    // A page view keeps the direction it was created with. The member is still read above, so a
    // misspelled direction is an error there too.
    if (!dynamic_cast<PageView*>(s)) s->setDirection(static_cast<ScrollView::Direction>(direction));
    s->setBounceEnabled(bounce);
    if (f.has("innerSize")) s->setInnerSize(inner);
    return true;
}

// Picks the members to read by the dynamic type of the widget. Derived types have to be tested
// before their bases: a ScrollView is also a Panel, so with the Panel test first a scroll view
// would get its background and return without direction, bounce or inner size. Each branch reads
// everything before it calls a setter. A plain widget matches none and ends at the last return.
bool Builder::specific(JsonFields& f, Widget* w, bool sized) {
    bool scale9 = false;
    Rect insets;
    // Read for every kind, so a wrong type here is an error even on a widget that has no use for
    // the value. The branches for images, buttons and loading bars apply these; panel() reads the
    // same two members for itself.
    if (!f.boolean("scale9", scale9) || !f.rect("capInsets", insets)) return false;

    if (auto* s = dynamic_cast<ScrollView*>(w)) {
        if (!panel(f, s) || !scroll(f, s)) return false;
        if (auto* list = dynamic_cast<ListView*>(w)) {
            float margin = 0.f;
            int gravity = static_cast<int>(list->gravity());
            if (!f.number("itemsMargin", margin, 0.f, JsonFields::kMaxCoordinate) ||
                !f.choice("gravity", gravity, {"start", "center", "end"}))
                return false;
            list->setItemsMargin(margin);
            list->setGravity(static_cast<ListView::Gravity>(gravity));
        }
        return true;
    }
    if (auto* p = dynamic_cast<Panel*>(w)) return panel(f, p);

    if (auto* image = dynamic_cast<ImageView*>(w)) {
        ImageSource src;
        if (!f.image("image", src)) return false;
        image->setScale9Enabled(scale9);
        image->setCapInsets(insets);
        // Without a "size" member the widget takes its size from the image. The flag is set before
        // the texture is loaded so that the load already follows it; with a size given, the one
        // from common() stays.
        image->setAdaptsSizeToImage(!sized);
        if (!src.empty()) image->loadTexture(src.name, src.fromFrame);
        return true;
    }
    if (auto* button = dynamic_cast<Button*>(w)) {
        ImageSource normal, pressed, disabled;
        float pressedScale = Button::kDefaultPressedScale, titleSize = 14.f;
        std::string title, font;
        Color3 titleColor;
        if (!f.image("normal", normal) || !f.image("pressed", pressed) || !f.image("disabled", disabled) ||
            !f.number("pressedScale", pressedScale, 0.01f, 100.f) || !f.string("title", title) ||
            !f.string("titleFont", font) || !f.number("titleFontSize", titleSize, 1.f, 512.f) ||
            !f.color("titleColor", titleColor))
            return false;
        button->setAdaptsSizeToImage(!sized);
        button->setScale9Enabled(scale9);
        button->setCapInsets(insets);
        button->setPressedScale(pressedScale);
        // A state without an image in the file is left alone instead of being loaded with an empty
        // name.
        if (!normal.empty()) button->loadNormalImage(normal.name, normal.fromFrame);
        if (!pressed.empty()) button->loadPressedImage(pressed.name, pressed.fromFrame);
        if (!disabled.empty()) button->loadDisabledImage(disabled.name, disabled.fromFrame);
        // The title setters run only when a title, a font or a font size is given, so a purely
        // graphical button keeps its title state from creation. Font, size and colour are in place
        // before the text arrives.
        if (f.has("title") || f.has("titleFont") || f.has("titleFontSize")) {
            button->setTitleFont(font);
            button->setTitleFontSize(titleSize);
            button->setTitleColor(titleColor);
            button->setTitleText(title);
        }
        return true;
    }
    if (auto* text = dynamic_cast<Text*>(w)) {
        std::string s, font;
        float fontSize = text->fontSize();
        Size area;
        int h = 0, v = 0;
        if (!f.string("text", s) || !f.string("font", font) || !f.number("fontSize", fontSize, 1.f, 512.f) ||
            !f.size("areaSize", area) || !f.choice("hAlign", h, {"left", "center", "right"}) ||
            !f.choice("vAlign", v, {"top", "center", "bottom"}))
            return false;
        text->setFontFile(font);
        text->setFontSize(fontSize);
        text->setTextAreaSize(area);
        text->setTextHorizontalAlignment(static_cast<TextHAlign>(h));
        text->setTextVerticalAlignment(static_cast<TextVAlign>(v));
        text->setString(s);
        return true;
    }
    if (auto* text = dynamic_cast<TextBitmap*>(w)) {
        std::string s, fnt;
        float lineWidth = 0.f;
        int align = 0;
        if (!f.string("text", s) || !f.string("fnt", fnt) ||
            !f.number("lineWidth", lineWidth, 0.f, JsonFields::kMaxCoordinate) ||
            !f.choice("align", align, {"left", "center", "right"}))
            return false;
        text->setFontFile(fnt);
        text->labelRenderer()->setLineWidth(lineWidth);
        text->labelRenderer()->setAlignment(static_cast<TextHAlign>(align));
        text->setString(s);
        return true;
    }
    if (auto* slider = dynamic_cast<Slider*>(w)) {
        ImageSource bar, progress, thumb;
        int percent = 0;
        if (!f.image("bar", bar) || !f.image("progress", progress) || !f.image("thumb", thumb) ||
            !f.integer("percent", percent, 0, 100))
            return false;
        slider->loadBarImage(bar.name, bar.fromFrame);
        slider->loadProgressImage(progress.name, progress.fromFrame);
        slider->loadThumbImage(thumb.name, thumb.fromFrame);
        slider->setPercent(percent);
        return true;
    }
    if (auto* box = dynamic_cast<CheckBox*>(w)) {
        ImageSource background, cross;
        bool selected = false;
        if (!f.image("background", background) || !f.image("cross", cross) ||
            !f.boolean("selected", selected))
            return false;
        box->loadBackgroundImage(background.name, background.fromFrame);
        box->loadCrossImage(cross.name, cross.fromFrame);
        box->setSelected(selected);
        return true;
    }
    if (auto* bar = dynamic_cast<LoadingBar*>(w)) {
        ImageSource image;
        // A bar without "percent" is full, in contrast to a slider, which starts at 0.
        float percent = 100.f;
        int direction = 0;
        if (!f.image("image", image) || !f.number("percent", percent, 0.f, 100.f) ||
            !f.choice("direction", direction, {"leftToRight", "rightToLeft"}))
            return false;
        bar->setScale9Enabled(scale9);
        bar->setCapInsets(insets);
        bar->setDirection(static_cast<LoadingBar::Direction>(direction));
        if (!image.empty()) bar->loadTexture(image.name, image.fromFrame);
        bar->setPercent(percent);
        return true;
    }
    if (auto* box = dynamic_cast<EditBox*>(w)) {
        std::string text, placeholder, font;
        // Colours and font size start from what the new box reports, so a file that names none of
        // them writes the box's own values back.
        Color3 placeholderColor = box->placeholderColor(), fontColor = box->fontColor();
        float fontSize = box->fontSize();
        int maxLength = 0, mode = 0, flag = 0, ret = 0;
        ImageSource background;
        if (!f.string("text", text) || !f.string("placeholder", placeholder) ||
            !f.color("placeholderColor", placeholderColor) || !f.string("font", font) ||
            !f.number("fontSize", fontSize, 1.f, 512.f) || !f.color("fontColor", fontColor) ||
            !f.integer("maxLength", maxLength, 0, 1000000) ||
            !f.choice("inputMode", mode,
                      {"any", "email", "numeric", "phone", "url", "decimal", "singleLine"}) ||
            !f.choice("inputFlag", flag,
                      {"normal", "password", "sensitive", "capsWord", "capsSentence", "capsAll"}) ||
            !f.choice("returnType", ret, {"default", "done", "send", "search", "go"}) ||
            !f.image("background", background))
            return false;
        box->setFont(font, fontSize);
        box->setFontColor(fontColor);
        box->setPlaceholder(placeholder);
        box->setPlaceholderColor(placeholderColor);
        box->setMaxLength(maxLength);
        box->setInputMode(static_cast<EditBox::InputMode>(mode));
        box->setInputFlag(static_cast<EditBox::InputFlag>(flag));
        box->setReturnType(static_cast<EditBox::ReturnType>(ret));
        if (!background.empty()) box->setBackground(background.name, background.fromFrame);
        // The text comes last, when the length limit, input mode and input flag are already set on
        // the box.
        box->setText(text);
        return true;
    }
    return true;
}

// Builds the entries in file order, each with its whole subtree, before adding it to w. array()
// gives null both for an absent member and for a bad one, so f.ok() has to be asked first: absent
// means no children and success, bad means failure. One failed child fails the whole layout.
bool Builder::children(JsonFields& f, Widget* w, int depth) {
    const rapidjson::Value* list = f.array("children", LayoutReader::kMaxWidgets);
    if (!f.ok()) return false;
    if (!list) return true;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i) {
        int z = 0;
        Widget* child =
            widget((*list)[i], f.pathOf("children") + "[" + std::to_string(i) + "]", depth + 1, &z);
        if (!child) return false;
        // The more specific containers are tested first, since lists and pages are scroll views
        // too and must go through their own add methods to be tracked as items or pages. Those two
        // order their children by position in the file, so z is used only for scroll content and
        // ordinary children.
        if (auto* list = dynamic_cast<ListView*>(w)) {
            list->pushBackItem(child);
        } else if (auto* pages = dynamic_cast<PageView*>(w)) {
            pages->addPage(child);
        } else if (auto* scroll = dynamic_cast<ScrollView*>(w)) {
            scroll->addContent(child, z);
        } else {
            w->addChild(child, z);
        }
    }
    return true;
}

// Reads one key frame. Only "frame" is required. The other values are copied to out only when
// their member exists, because a key must tell "not animated here" from a value that equals the
// default: a key with just "opacity" must not also move the widget to a zero position.
bool Builder::key(const rapidjson::Value& v, const std::string& path, TimelineKey& out) {
    JsonFields f(v, path, error_);
    if (!f.ok()) return false;
    Vec2 position, scale;
    float rotation = 0.f;
    int opacity = 255;
    bool visible = true;
    ImageSource image;
    if (!f.integer("frame", out.frame, 0, LayoutReader::kMaxFrame, true) || !f.boolean("tween", out.tween) ||
        !f.vec2("position", position) || !f.scale("scale", scale) ||
        !f.number("rotation", rotation, -1.0e5f, 1.0e5f) || !f.integer("opacity", opacity, 0, 255) ||
        !f.boolean("visible", visible) || !f.image("image", image))
        return false;
    if (f.has("position")) out.position = position;
    if (f.has("scale")) out.scale = scale;
    if (f.has("rotation")) out.rotation = rotation;
    if (f.has("opacity")) out.opacity = opacity;
    if (f.has("visible")) out.visible = visible;
    if (f.has("image")) out.image = image;
    return true;
}

// Reads one timeline and appends it to out after all its tracks and keys have passed, so out never
// receives a half-read one. names is shared by the timelines of the document and rejects a
// repeated name.
bool Builder::timeline(const rapidjson::Value& v, const std::string& path, Widget* root, TimelineList& out,
                       std::set<std::string>& names) {
    JsonFields f(v, path, error_);
    std::string name;
    float frameRate = 60.f;
    // -1 marks an absent "frames"; the range of the read starts at 0, so the file cannot produce
    // it.
    int frames = -1;
    if (!f.string("name", name, true) || !f.number("frameRate", frameRate, 1.f, 1000.f) ||
        !f.integer("frames", frames, 0, LayoutReader::kMaxFrame))
        return false;
    if (name.empty()) return f.fail("name", "must not be empty");
    if (!names.insert(name).second) return f.fail("name", "a second timeline named \"" + name + "\"");
    const rapidjson::Value* list = f.array("tracks", LayoutReader::kMaxTracks);
    if (!f.ok()) return false;
    std::vector<TimelineTrack> tracks;
    int last = 0;
    for (rapidjson::SizeType i = 0; list && i < list->Size(); ++i) {
        const std::string tpath = f.pathOf("tracks") + "[" + std::to_string(i) + "]";
        if (++tracks_ > LayoutReader::kMaxTracks)
            return error_.fail(tpath, "the layout has more than 20000 tracks");
        JsonFields t((*list)[i], tpath, error_);
        TimelineTrack track;
        if (!t.string("widget", track.widgetName, true)) return false;
        // Searches from the root of the layout, which is why the tree must be complete before the
        // timelines are read. A track for an unknown name is an error, not a track that is
        // skipped.
        Widget* target = findWidgetByName(root, track.widgetName);
        if (!target) return t.fail("widget", "no widget named \"" + track.widgetName + "\" in the layout");
        track.target = target->weakHandle();
        const rapidjson::Value* keys = t.array("keys", LayoutReader::kMaxKeys);
        if (!t.ok()) return false;
        for (rapidjson::SizeType k = 0; keys && k < keys->Size(); ++k) {
            const std::string kpath = t.pathOf("keys") + "[" + std::to_string(k) + "]";
            if (++keys_ > LayoutReader::kMaxKeys)
                return error_.fail(kpath, "the layout has more than 200000 keys");
            TimelineKey key;
            if (!this->key((*keys)[k], kpath, key)) return false;
            // Frames must strictly increase within a track: 0, 10, 25 passes, while 0, 10, 10
            // fails at the third key. The first key may sit at any frame from 0 up, and each track
            // starts afresh.
            if (!track.keys.empty() && key.frame <= track.keys.back().frame)
                return error_.fail(kpath + ".frame", "keys must come in increasing frame order");
            last = std::max(last, key.frame);
            track.keys.push_back(std::move(key));
        }
        tracks.push_back(std::move(track));
    }
    // last is the highest key frame over all tracks. With keys up to frame 30, a missing "frames"
    // gives a length of 30, 45 gives 45 with an idle tail, and 20 is an error because the keys
    // after it would lie beyond the end.
    if (frames >= 0 && frames < last)
        return f.fail("frames",
                      "is " + std::to_string(frames) + " but a key is at frame " + std::to_string(last));
    out.push_back(
        std::make_shared<const Timeline>(name, frameRate, frames >= 0 ? frames : last, std::move(tracks)));
    return true;
}

// A null list means the member was absent, which is valid. The caller rules out a malformed one
// before it calls.
bool Builder::timelines(const rapidjson::Value* list, const std::string& path, Widget* root,
                        TimelineList& out) {
    if (!list) return true;
    std::set<std::string> names;
    for (rapidjson::SizeType i = 0; i < list->Size(); ++i)
        if (!timeline((*list)[i], path + "[" + std::to_string(i) + "]", root, out, names)) return false;
    return true;
}

}  // namespace

// --- the reader ------------------------------------------------------------------

std::string LayoutReader::documentType(const char* data, std::size_t size) {
    rapidjson::Document doc;
    doc.Parse<kParseFlags>(data, size);
    if (doc.HasParseError() || !doc.IsObject()) return "";
    auto it = doc.FindMember("type");
    if (it == doc.MemberEnd() || !it->value.IsString()) return "";
    return std::string(it->value.GetString(), it->value.GetStringLength());
}

// Gives an empty layout and fills error on failure; on success error is empty. It does not
// register the timelines, which is left to registerTimelines().
LoadedLayout LayoutReader::parse(const char* data, std::size_t size, const std::string& fileName,
                                 std::string& error, bool loadSheets) {
    error.clear();
    // Null data counts as an empty file whatever size says. The parser then reports an empty
    // document at byte 0 instead of reading through the pointer.
    if (!data && size) size = 0;
    if (size > kMaxFileBytes) {
        error = "the file is larger than 8 MiB";
        return {};
    }
    rapidjson::Document doc;
    doc.Parse<kParseFlags>(data ? data : "", size);
    if (doc.HasParseError()) {
        error = "not valid JSON at byte " + std::to_string(doc.GetErrorOffset()) + ": " +
                rapidjson::GetParseError_En(doc.GetParseError());
        return {};
    }
    JsonError err;
    JsonFields top(doc, "", err);
    std::string type;
    int version = 1;
    // The results of these reads can be ignored: the first failure sticks in err, later reads fail
    // without replacing it, and it is checked once below. An absent version keeps its 1, and the
    // range 1 to 1 turns any other number into an error.
    if (top.string("type", type, true) && type != "layout")
        top.fail("type", "is \"" + type + "\", not \"layout\"");
    top.integer("version", version, 1, 1);
    const rapidjson::Value* sheets = top.array("spriteSheets", 1000);
    std::vector<std::string> sheetNames;
    for (rapidjson::SizeType i = 0; sheets && i < sheets->Size(); ++i) {
        const rapidjson::Value& s = (*sheets)[i];
        if (!s.IsString()) {
            err.fail("spriteSheets[" + std::to_string(i) + "]", "must be a file name");
            break;
        }
        // Names are only collected here. Loading waits until the top level has passed, so a bad
        // entry or a missing root leaves the frame cache untouched.
        sheetNames.emplace_back(s.GetString(), s.GetStringLength());
    }
    const rapidjson::Value* rootValue = top.ok() ? top.member("root") : nullptr;
    if (top.ok() && !rootValue) top.fail("root", "is missing");
    if (err.failed()) {
        error = err.message();
        return {};
    }
    // Frames first: image widgets look theirs up as they are built.
    if (loadSheets)
        for (const std::string& s : sheetNames) SpriteFrameCache::instance().addFramesFromFile(s);

    // rootValue cannot be null from here on, since a missing root has set err and returned above.
    // It points into doc, which has to outlive the build.
    Builder builder(err);
    // The RefPtr holds the tree while the timelines are built and lets go of it on the failure
    // return below.
    RefPtr<Widget> root(builder.widget(*rootValue, "root", 0));
    TimelineList timelines;
    if (root) {
        const rapidjson::Value* list = top.array("timelines", kMaxTimelines);
        // The result is not needed, because a failure shows in err just after.
        if (top.ok()) builder.timelines(list, "timelines", root.get(), timelines);
    }
    if (err.failed() || !root) {
        error = err.failed() ? err.message() : "root: could not be built";
        return {};
    }
    return LoadedLayout(root.get(), fileName, std::move(timelines));
}

// Files the timelines with the manager under the layout's file name. An empty layout is ignored.
void LayoutReader::registerTimelines(const LoadedLayout& layout) {
    if (layout)
        TimelineManager::instance().registerLayout(layout.fileName(), layout.root(), layout.timelines());
}

LoadedLayout LayoutReader::loadFromMemory(const char* data, std::size_t size, const std::string& fileName) {
    std::string error;
    LoadedLayout layout = parse(data, size, fileName, error);
    if (!layout) {
        Log::error("layout", "%s: %s", fileName.c_str(), error.c_str());
        return {};
    }
    registerTimelines(layout);
    return layout;
}

// The path doubles as the layout's file name, so it appears in the log and is the name the
// timelines are registered under.
LoadedLayout LayoutReader::load(const std::string& path) {
    std::string text;
    if (!FileUtils::instance().readFile(path, text)) {
        Log::error("layout", "%s: cannot be found or read", path.c_str());
        return {};
    }
    return loadFromMemory(text.data(), text.size(), path);
}

// Goes through load(), so the timelines are registered as well although only the root widget is
// handed back.
Widget* LayoutReader::loadWidget(const std::string& path) {
    LoadedLayout layout = load(path);
    return layout.root();
}

}  // namespace engine
