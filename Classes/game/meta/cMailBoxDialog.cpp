#include "game/meta/cMailBoxDialog.h"

#include <cstdlib>
#include <cstring>

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "core/cUtils.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/layout_reader.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_bitmap.h"
#include "engine/ui/widget_search.h"
#include "game/meta/cMailBox.h"
#include "game/meta/cMailInfoDialog.h"

namespace {

constexpr const char* kTag = "cMailBoxDialog";
constexpr const char* kClaimPrefix = "btnClaim";
constexpr const char* kReadPrefix = "btnMail";

// The mail index a renamed row button carries ("btnClaim3" -> 3), or -1.
int indexAfter(const std::string& name, const char* prefix) {
    const std::size_t n = std::strlen(prefix);
    if (name.size() <= n || name.compare(0, n, prefix) != 0 || name.size() - n > 9) return -1;
    for (std::size_t i = n; i < name.size(); ++i)
        if (name[i] < '0' || name[i] > '9') return -1;
    return std::atoi(name.c_str() + n);
}

void showAsRead(engine::Widget* button) {
    if (auto* b = dynamic_cast<engine::Button*>(button))
        b->loadImages(cMailBoxDialog::READ_IMAGE, "", "", true);
}

// A row layout, localised, with its button renamed for the mail and its title set.
engine::Widget* makeRow(const char* file, const char* button, const std::string& newName, const cMail& mail) {
    engine::Widget* row = engine::LayoutReader::loadWidget(file);
    if (!row) return nullptr;
    cUtils::localizeScene(row);
    if (engine::Widget* b = engine::findWidgetByName(row, button))
        b->setName(newName);
    else
        engine::Log::error(kTag, "%s has no %s", file, button);
    if (auto* title = dynamic_cast<engine::TextBitmap*>(engine::findWidgetByName(row, "lbTitle")))
        title->setString(mail.getTitle());
    return row;
}

}  // namespace

cMailBoxDialog* cMailBoxDialog::create() {
    return createWithInit<cMailBoxDialog>();
}

cMailBoxDialog::~cMailBoxDialog() {
    if (m_infoDialog && m_infoDialog->parent() == this) m_infoDialog->removeFromParent(true);
}

bool cMailBoxDialog::init() {
    if (!cState::init(LAYOUT)) return false;
    m_listView = getWidgetAs<engine::ScrollView>("scrollBar");
    if (m_listView)
        m_listView->setClippingEnabled(true);
    else
        engine::Log::error(kTag, "%s has no scroll view scrollBar; no mail is listed", LAYOUT);
    m_infoDialog = cMailInfoDialog::create();
    return true;
}

void cMailBoxDialog::onEnter() {
    cState::onEnter();
    if (!m_listView) return;
    cMailBox* box = cMailBox::GetInstance();
    const float height = ROW_HEIGHT * static_cast<float>(box->sizeWithoutGiftUnread());
    // The list is never shorter than its view: rows hang from its top, so a
    // short list starts at the top of the view.
    m_listView->setInnerSize(engine::Size(LIST_WIDTH, height));
    const float top = m_listView->innerSize().height;
    int k = 0;
    for (int i = 0; i < box->size(); ++i) {
        const cMail& mail = *box->getMail(i);
        engine::Widget* row = nullptr;
        if (mail.isGift() && mail.isNew()) {
            row = makeRow(GIFT_ROW, "btnClaim", kClaimPrefix + std::to_string(i), mail);
        } else if (mail.isMessage()) {
            row = makeRow(MESSAGE_ROW, "btnRead", kReadPrefix + std::to_string(i), mail);
            if (row && !mail.isNew()) showAsRead(engine::findWidgetByName(row, kReadPrefix + std::to_string(i)));
        }
        if (row) addRow(row, k++, top);
    }
    cUtils::registerTouchHandle(m_listView, [this](engine::Widget* sender, engine::TouchEventType type) {
        touchEvent(sender, type);
    });
    if (k > 0) {
        if (engine::Widget* empty = getWidgetFromLayoutRoot("[s]NO_MAIL")) empty->setVisible(false);
    }
}

void cMailBoxDialog::addRow(engine::Widget* row, int k, float top) {
    row->setPosition(engine::Vec2(ROW_X, top - ROW_HEIGHT * static_cast<float>(k) - ROW_TOP_OFFSET));
    m_listView->addContent(row);
}

void cMailBoxDialog::onExit() {
    cState::onExit();
    if (m_listView) m_listView->removeAllContent();
}

void cMailBoxDialog::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    const std::string& name = sender->name();
    if (name == "btnResume") {
        cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
        Hide(nullptr);
        return;
    }
    // A mail shows already: the rows under it wait until it is closed.
    if (m_infoDialog && m_infoDialog->parent()) return;
    const int size = cMailBox::GetInstance()->size();
    int index = indexAfter(name, kReadPrefix);
    if (index >= 0 && index < size) {
        openMessage(sender, index);
        return;
    }
    index = indexAfter(name, kClaimPrefix);
    if (index >= 0 && index < size) claimGift(sender, index);
}

void cMailBoxDialog::openMessage(engine::Widget* button, int index) {
    // A handler may let the owner drop the dialog.
    engine::RefPtr<cMailBoxDialog> keep(this);
    cMailBox* box = cMailBox::GetInstance();
    box->markDone(index);
    showAsRead(button);
    showInfo(index);
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    box->uploadMailBox();
    if (m_readHandle) m_readHandle("0");
}

void cMailBoxDialog::claimGift(engine::Widget* button, int index) {
    engine::RefPtr<cMailBoxDialog> keep(this);
    cMailBox* box = cMailBox::GetInstance();
    const std::string reward = box->getMail(index)->getExtra();
    const bool pays = box->claimGift(index);
    if (!pays) engine::Log::debug(kTag, "mail %d was claimed before; it pays nothing", index);
    if (pays && m_claimHandle) m_claimHandle(reward);
    showInfo(index);
    if (engine::Node* row = button->parent() ? button->parent()->parent() : nullptr) row->setVisible(false);
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    box->uploadMailBox();
}

void cMailBoxDialog::showInfo(int index) {
    if (!m_infoDialog || m_infoDialog->parent()) return;
    m_infoDialog->setMailIndex(index);
    addChild(m_infoDialog.get(), INFO_Z_ORDER);
}
