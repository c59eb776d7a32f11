#include "social/ModalPopup.h"

#include "engine/actions/ease_back.h"
#include "engine/actions/remove_self.h"
#include "engine/actions/repeat_forever.h"
#include "engine/actions/rotate.h"
#include "engine/actions/scale.h"
#include "engine/actions/sequence.h"
#include "engine/director.h"
#include "engine/sprite.h"
#include "engine/ui/button.h"

namespace {

engine::Button* imagelessButton(engine::Size size) {
    engine::Button* button = engine::Button::create();
    button->setScale9Enabled(true);
    button->setContentSize(size);
    return button;
}

}  // namespace

void ModalPopup::show(engine::Node* parent) {
    if (!parent) return;
    const engine::Size window = engine::Director::instance().designSize();
    setPosition(parent->toNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
    setScale(CLOSED_SCALE);
    run(engine::EaseBackOut::create(engine::ScaleTo::create(MOTION_SECONDS, 1.f)));
    parent->addChild(this, Z_ORDER);
}

void ModalPopup::hide() {
    if (m_hiding) return;
    m_hiding = true;
    if (m_touchCatcher) m_touchCatcher->setEnabled(false);
    run(engine::Sequence::create(
        engine::EaseBackIn::create(engine::ScaleTo::create(MOTION_SECONDS, CLOSED_SCALE)),
        engine::RemoveSelf::create()));
}

void ModalPopup::addTouchCatchers(engine::Size panelSize, engine::Vec2 catcherPosition, bool catcherCloses) {
    const engine::Size window = engine::Director::instance().designSize();
    m_touchCatcher = imagelessButton(engine::Size(window.width * 2, window.height * 2));
    m_touchCatcher->setPosition(catcherPosition);
    if (catcherCloses)
        m_touchCatcher->setTouchCallback([this](engine::Widget*, engine::TouchEventType type) {
            if (type == engine::TouchEventType::Ended) hide();
        });
    addChild(m_touchCatcher, -2);
    addChild(imagelessButton(panelSize), -1);
}

engine::Sprite* ModalPopup::addLoader(engine::Node* panel) {
    engine::Sprite* loader = engine::Sprite::create(LOADER_FILE);
    const engine::Size size = panel->contentSize();
    loader->setPosition(size.width / 2, size.height / 2);
    loader->run(engine::RepeatForever::create(engine::RotateBy::create(LOADER_TURN_SECONDS, 360.f)));
    panel->addChild(loader, 3);
    return loader;
}
