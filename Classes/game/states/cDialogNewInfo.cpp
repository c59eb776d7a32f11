#include "game/states/cDialogNewInfo.h"

#include <cstdio>

#include "core/SaveStore.h"
#include "core/cDialogText.h"
#include "engine/log.h"
#include "engine/texture_cache.h"
#include "engine/ui/image_view.h"

namespace {
constexpr const char* kTag = "cDialogNewInfo";
constexpr float kDescriptionWidth = 500.f;
constexpr const char* kPicture = "info/info_%d.png";  // index + 1

struct Info {
    int level;
    const char* name;
    const char* description;
};

// The order of the rows counts: a row inserted in the middle shifts the picture number of each row
// after it.
const Info kInfos[cDialogNewInfo::INFO_COUNT] = {
    {1, "TXT_INFO_NAME_CANON", "TXT_INFO_DESC_CANON"},
    {2, "TXT_INFO_NAME_FLOWER", "TXT_INFO_DESC_FLOWER"},
    {4, "TXT_INFO_NAME_STONE", "TXT_INFO_DESC_STONE"},
    {6, "TXT_INFO_NAME_TOMATO", "TXT_INFO_DESC_TOMATO"},
    {7, "TXT_INFO_NAME_CANON_SLOW", "TXT_INFO_DESC_CANON_SLOW"},
    {8, "TXT_INFO_NAME_BOLT", "TXT_INFO_DESC_BOLT"},
    {10, "TXT_INFO_NAME_CARROT", "TXT_INFO_DESC_CARROT"},
    {15, "TXT_INFO_NAME_TANGLE", "TXT_INFO_DESC_TANGLE"},
    {16, "TXT_INFO_NAME_HAMMER", "TXT_INFO_DESC_HAMMER"},
};
}  // namespace

cDialogNewInfo* cDialogNewInfo::create() {
    return createWithInit<cDialogNewInfo>();
}

bool cDialogNewInfo::init() {
    if (!cState::init(LAYOUT)) return false;
    setDialogTextLayout(getWidgetFromLayoutRoot("lbDesc"), kDescriptionWidth, engine::TextHAlign::Center);
    // The card's sprites keep the picture; the cache need not.
    engine::TextureCache::instance().remove(SHEET_TEXTURE);
    return true;
}

// While m_levelSave is 8, level 8 gives index 5; once it has moved on to 9, level 8 gives -1, so a
// replay brings no card.
int cDialogNewInfo::findShowInfo(int level) {
    if (level != m_levelSave || m_levelSave == 1) return -1;
    for (int i = 0; i < INFO_COUNT; ++i)
        if (kInfos[i].level == level) return i;
    return -1;
}

void cDialogNewInfo::show(int index, engine::Node* parent) {
    if (index < 0 || index >= INFO_COUNT) {
        engine::Log::error(kTag, "show: information %d is outside 0..%d; no card", index, INFO_COUNT - 1);
        return;
    }
    const Info& info = kInfos[index];
    setDialogTextKey(getWidgetFromLayoutRoot("lbName"), info.name);
    setDialogTextKey(getWidgetFromLayoutRoot("lbDesc"), info.description);
    if (auto* picture = getWidgetAs<engine::ImageView>("imgInfo")) {
        char file[64];
        // Index 4 loads info/info_5.png.
        std::snprintf(file, sizeof file, kPicture, index + 1);
        picture->loadTexture(file);
    }
    // The parameter hides the method of the same name, hence the explicit this.
    if (!this->parent()) addOver(parent);
}

void cDialogNewInfo::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type) || sender->name() != "btnClose") return;
    answer(ANSWER_CLOSE);
}
