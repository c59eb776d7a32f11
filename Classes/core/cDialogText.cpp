#include "core/cDialogText.h"

#include "core/cState.h"
#include "core/cUtils.h"
#include "engine/bitmap_label.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"

namespace {
constexpr const char* kTag = "cDialogText";

const char* nameOf(const engine::Widget* widget) {
    return widget ? widget->name().c_str() : "(none)";
}
}  // namespace

void setDialogText(engine::Widget* text, const std::string& value) {
    if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(text)) {
        bitmap->setString(value);
    } else if (auto* ttf = dynamic_cast<engine::Text*>(text)) {
        ttf->setString(value);
    } else {
        engine::Log::error(kTag, "widget %s draws no text; \"%s\" is not shown", nameOf(text), value.c_str());
    }
}

void setDialogTextKey(engine::Widget* text, const char* key) {
    setDialogText(text, cUtils::getText(key));
}

void setDialogNumber(engine::Widget* text, long long value) {
    setDialogText(text, std::to_string(value));
}

void setDialogTextLayout(engine::Widget* text, float width, engine::TextHAlign across,
                         engine::TextVAlign down) {
    if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(text)) {
        bitmap->labelRenderer()->setLineWidth(width);
        bitmap->labelRenderer()->setAlignment(across);
    } else if (auto* ttf = dynamic_cast<engine::Text*>(text)) {
        // The layout's height stays: the lines sit at its top, centre or bottom.
        ttf->setTextAreaSize(engine::Size(width, ttf->textAreaSize().height));
        cUtils::setAlignmentText(ttf, across, down);
    } else {
        engine::Log::error(kTag, "widget %s draws no text to lay out", nameOf(text));
    }
}

void setDialogWidgetVisible(cState* dialog, const char* name, bool visible) {
    if (!dialog) return;
    if (engine::Widget* widget = dialog->getWidgetFromLayoutRoot(name)) widget->setVisible(visible);
}
