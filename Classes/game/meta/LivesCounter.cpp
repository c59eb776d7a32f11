#include "game/meta/LivesCounter.h"

#include "core/SoundTables.h"
#include "core/TextFormat.h"
#include "core/cSoundManagement.h"
#include "core/createWithInit.h"
#include "engine/bitmap_label.h"
#include "engine/director.h"
#include "engine/scene.h"
#include "game/meta/GetLivesView.h"
#include "social/LivesManager.h"

namespace {

engine::BitmapLabel* whiteLabel(const std::string& text, engine::Vec2 position) {
    engine::BitmapLabel* label = engine::BitmapLabel::create(text, LivesCounter::FONT);
    label->setPosition(position);
    label->setScale(0.8f);
    label->setColor(engine::Color3(255, 255, 255));
    return label;
}

}  // namespace

LivesCounter* LivesCounter::create(const std::string& normalImage, const std::string& pressedImage) {
    return createWithInit<LivesCounter>(normalImage, pressedImage);
}

bool LivesCounter::init(const std::string& normalImage, const std::string& pressedImage) {
    loadImages(normalImage, pressedImage, "");
    const engine::Size s = size();
    m_statusLabel = whiteLabel("Full", engine::Vec2(0.52f * s.width, s.height / 2.55f));
    addChild(m_statusLabel);
    m_countLabel = whiteLabel("0", engine::Vec2(0.14f * s.width, s.height / 2));
    addChild(m_countLabel);
    setTouchCallback([this](engine::Widget* sender, engine::TouchEventType type) { onPress(sender, type); });
    update(1.f);
    enableFrameUpdate();
    return true;
}

void LivesCounter::update(float dt) {
    m_accumulated += dt;
    if (m_accumulated - m_lastRefresh <= REFRESH_SECONDS) return;
    refresh();
    m_lastRefresh = m_accumulated;
}

void LivesCounter::refresh() {
    LivesManager* lives = LivesManager::getInstance();
    m_statusLabel->setString(lives->isMaxLives() ? "Full" : getTimeString(lives->getRemainingTime()));
    updateLivesString();
}

void LivesCounter::updateLivesString() {
    m_countLabel->setString(TextFormat::format("%d", {LivesManager::getInstance()->getLives()}));
}

void LivesCounter::onPress(engine::Widget*, engine::TouchEventType type) {
    if (type != engine::TouchEventType::Ended) return;
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
    if (LivesManager::getInstance()->isMaxLives()) return;
    engine::Node* scene = engine::Director::instance().runningScene();
    if (GetLivesView* view = GetLivesView::create(); view && scene) view->show(scene);
}

std::string LivesCounter::getTimeString(int seconds) {
    const int hours = seconds / 3600;
    const int minutes = (seconds - hours * 3600) / 60;
    const int rest = seconds % 60;
    if (hours != 0) return TextFormat::format("%02d:%02d:%02d", {hours, minutes, rest});
    return TextFormat::format("%02d:%02d", {minutes, rest});
}
