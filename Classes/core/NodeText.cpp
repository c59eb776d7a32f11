#include "core/NodeText.h"

#include "engine/bitmap_label.h"
#include "engine/label.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"

bool setNodeText(engine::Node* node, const std::string& text) {
    if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(node)) {
        bitmap->setString(text);
    } else if (auto* ttf = dynamic_cast<engine::Text*>(node)) {
        ttf->setString(text);
    } else if (auto* bitmapLabel = dynamic_cast<engine::BitmapLabel*>(node)) {
        bitmapLabel->setString(text);
    } else if (auto* label = dynamic_cast<engine::Label*>(node)) {
        label->setString(text);
    } else {
        return false;
    }
    return true;
}
