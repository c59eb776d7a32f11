#pragma once
// Text helpers the dialogs share: the level's, the shop's and the lawn's
// popups. Their layouts draw texts with either kind of text widget (a
// TrueType Text or a bitmap-font TextBitmap); these helpers take either, and
// say in the log when a layout gives them something else, so a broken layout
// shows as a line rather than as a crash.

#include <string>

#include "engine/text_alignment.h"

class cState;
namespace engine {
class Widget;
}

// The widget's text; a null widget or one that draws no text logs and is left alone.
void setDialogText(engine::Widget* text, const std::string& value);
// The text of a text-table key.
void setDialogTextKey(engine::Widget* text, const char* key);
// A whole number, as "%d" prints it.
void setDialogNumber(engine::Widget* text, long long value);
// Wraps the text at `width` and aligns its lines. A bitmap-font text aligns
// only across (its lines always start at its top).
void setDialogTextLayout(engine::Widget* text, float width, engine::TextHAlign across,
                         engine::TextVAlign down = engine::TextVAlign::Top);
// Shows or hides the dialog's widget of that name, when it has one.
void setDialogWidgetVisible(cState* dialog, const char* name, bool visible);
