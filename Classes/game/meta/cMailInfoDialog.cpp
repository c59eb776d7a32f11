#include "game/meta/cMailInfoDialog.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "engine/bitmap_label.h"
#include "engine/log.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_bitmap.h"
#include "game/meta/cMailBox.h"

namespace {
constexpr const char* kTag = "cMailInfoDialog";
}

cMailInfoDialog* cMailInfoDialog::create() {
    return createWithInit<cMailInfoDialog>();
}

bool cMailInfoDialog::init() {
    if (!cState::init(LAYOUT)) return false;
    m_content = getWidgetAs<engine::TextBitmap>("lbContent");
    m_scroll = getWidgetAs<engine::ScrollView>("scrollBar");
    if (m_content) {
        m_content->labelRenderer()->setLineWidth(CONTENT_WIDTH);
        m_content->labelRenderer()->setAlignment(engine::TextHAlign::Center);
    } else {
        engine::Log::error(kTag, "%s has no bitmap-font text lbContent; mails are not shown", LAYOUT);
    }
    return true;
}

void cMailInfoDialog::onEnter() {
    cState::onEnter();
    const cMail* mail = cMailBox::GetInstance()->getMail(m_mailIndex);
    if (!mail) engine::Log::error(kTag, "there is no mail %d to show", m_mailIndex);
    if (!m_content) return;
    m_content->setString(mail ? mail->getContent() : "");
    if (!m_scroll) return;
    const float height = m_content->size().height;
    if (height > VIEW_HEIGHT) m_scroll->setInnerSize(engine::Size(CONTENT_WIDTH, height));
    engine::Vec2 at = m_content->position();
    at.y = m_scroll->innerSize().height / 2;
    m_content->setPosition(at);
}

void cMailInfoDialog::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    if (sender->name() != "btnResume") return;
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    Hide(nullptr);
}
