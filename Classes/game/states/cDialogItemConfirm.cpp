#include "game/states/cDialogItemConfirm.h"

#include "core/TextFormat.h"
#include "core/cDialogText.h"
#include "core/cUtils.h"
#include "engine/log.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/actors/GamePlayGlobals.h"
#include "game/actors/LoadoutTables.h"

namespace {
constexpr const char* kTag = "cDialogItemConfirm";

// Which types show an item's pack price.
enum class Price { Never, BuyOnly, Always };

struct ShownItem {
    const char* buyDescription;
    const char* useDescription;
    const char* name;
    const char* picture;
    Price price;
};

// By stock index; items 6 and 7 have no row.
const ShownItem kItems[] = {
    {"TXT_NEW_ITEM_DES_LIGHT", "TXT_NEW_ITEM_DES_LIGHT", "TXT_NEW_ITEM_NAME_LIGHT", "Big_item9.png",
     Price::BuyOnly},
    {"TXT_NEW_ITEM_DES_CAR", "TXT_NEW_ITEM_DES_CAR", "TXT_NEW_ITEM_NAME_CAR", "Big_item7.png", Price::Always},
    {"TXT_NEW_ITEM_DES_GLOBAL", "TXT_NEW_ITEM_DES_GLOBAL", "TXT_NEW_ITEM_NAME_GLOBAL", "Big_item10.png",
     Price::Always},
    {"TXT_NEW_ITEM_DES_HAMMER", "TXT_NEW_ITEM_DES_HAMMER", "TXT_NEW_ITEM_NAME_HAMMER", "Big_item8.png",
     Price::Always},
    {"TXT_NEW_ITEM_MINIGAME", "TXT_NEW_ITEM_MINIGAME_USE", "TXT_NEW_ITEM_MINIGAME_NAME", "Big_item11.png",
     Price::BuyOnly},
    {"TXT_NEW_ITEM_DES_BOOST", "TXT_NEW_ITEM_DES_BOOST", "TXT_NEW_ITEM_NAME_BOOST", "Big_item12.png",
     Price::Always},
};
// Counted from the table, so an added row is picked up by itself. The row's position is the item
// number, so rows have to stay in stock order.
constexpr int kShownItems = static_cast<int>(sizeof kItems / sizeof kItems[0]);
}  // namespace

cDialogItemConfirm* cDialogItemConfirm::create(int type) {
    return createWithInit<cDialogItemConfirm>(type);
}

bool cDialogItemConfirm::init(int type) {
    m_type = type;
    if (type == TYPE_BUY) return cState::init(LAYOUT_BUY);
    if (type == TYPE_USE) return cState::init(LAYOUT_USE);
    return cState::init(nullptr);
}

void cDialogItemConfirm::onEnter() {
    cState::onEnter();
    // Without a layout there is nothing to fill.
    if (m_type != TYPE_BUY && m_type != TYPE_USE) return;
    engine::Widget* description = getWidgetFromLayoutRoot("lbDescription");
    setDialogTextLayout(description, DESCRIPTION_WIDTH, engine::TextHAlign::Left, engine::TextVAlign::Top);
    if (auto* text = dynamic_cast<engine::Text*>(description)) text->setFontSize(DESCRIPTION_FONT_SIZE);

    const int item = m_itemShowConfirm;
    // Guards every table read below: the unlock level and pack size are read for each item in this
    // range, also for those without a row.
    if (item < 0 || item >= NUM_ITEMS) {
        engine::Log::error(kTag, "item %d is outside 0..%d; nothing to show", item, NUM_ITEMS - 1);
        return;
    }
    if (item < kShownItems) {
        const ShownItem& shown = kItems[item];
        setDialogTextKey(description, m_type == TYPE_USE ? shown.useDescription : shown.buyDescription);
        setDialogTextKey(getWidgetFromLayoutRoot("lbTitle"), shown.name);
        setDialogNumber(getWidgetFromLayoutRoot("lbNumber"), m_items_number[item]);
        if (auto* picture = getWidgetAs<engine::ImageView>("Item_car")) picture->loadTexture(shown.picture);
        // The cost is that of a whole pack: a price of 30 with 3 in a pack shows 90. The price is
        // widened before the multiplication so that the product cannot overflow an int. When the
        // rule hides the price, lbCost is left as the layout has it.
        if (shown.price == Price::Always || (shown.price == Price::BuyOnly && m_type == TYPE_BUY))
            setDialogNumber(getWidgetFromLayoutRoot("lbCost"),
                            static_cast<long long>(PRICE_ITEM[item]) * ITEM_IN_PACK[item]);
    }
    // Still locked: the level that unlocks it instead of the description.
    if (m_levelSave <= LEVEL_UNLOCK_ITEM[item])
        setDialogText(description, TextFormat::format(cUtils::getText("TXT_NEW_ITEM_DES_UNLOCK"),
                                                      {LEVEL_UNLOCK_ITEM[item]}));
    // Reached with or without a row: for items 6 and 7 only this number and, while they are
    // locked, the unlock text are filled in.
    setDialogNumber(getWidgetFromLayoutRoot("lbNumberPack"), ITEM_IN_PACK[item]);
}

void cDialogItemConfirm::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!isStartedRelease(sender, type)) return;
    // A negative code stands for a sender that is neither of the two. Such a button closes the
    // dialog without an answer, and a widget of another kind does nothing.
    const int code = answerOf(sender, {{"btnConfirm", ANSWER_CONFIRM}, {"btnCancel", ANSWER_CANCEL}});
    if (code >= 0) answer(code);
    // Any button of the dialog closes it.
    if (code >= 0 || sender->kind() == engine::WidgetKind::Button) close();
}
