#include "social/LivesBox.h"

#include "core/SoundTables.h"
#include "core/cSoundManagement.h"
#include "core/createWithInit.h"
#include "engine/director.h"
#include "engine/label.h"
#include "engine/scene.h"
#include "social/InboxView.h"

LivesBox* LivesBox::create(const std::string& normalImage, const std::string& pressedImage) {
    return createWithInit<LivesBox>(normalImage, pressedImage);
}

bool LivesBox::init(const std::string& normalImage, const std::string& pressedImage) {
    loadImages(normalImage, pressedImage, "");
    setTouchCallback(
        [this](engine::Widget* sender, engine::TouchEventType type) { onPressed(sender, type); });
    const engine::Size s = size();
    m_countLabel = engine::Label::create("0", "fonts/arial.ttf", 20);
    m_countLabel->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_countLabel->setPosition(0.62f * s.width, s.height / 2);
    m_countLabel->setColor(engine::Color3(255, 255, 255));
    addChild(m_countLabel);
    update(0.f);
    enableFrameUpdate();
    return true;
}

void LivesBox::update(float) {
    m_countLabel->setString(std::to_string(FacebookManager::getInstance()->getGameRequests()->size()));
}

void LivesBox::onRequestsListReceived(const std::vector<FacebookManager::GameRequestRecord>&) {
    update(0.f);
}

void LivesBox::onPressed(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    engine::Node* scene = engine::Director::instance().runningScene();
    if (InboxView* inbox = InboxView::create(); inbox && scene) inbox->show(scene);
}
