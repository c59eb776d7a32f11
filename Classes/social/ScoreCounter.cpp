/*
 * Builds the score display once, then only rewrites its text. init() refuses an unloaded frame
 * before it makes any child, and update() writes to the label that init() created, so it needs a
 * successful init() first.
 */
#include "social/ScoreCounter.h"

#include <string>

#include "core/createWithInit.h"
#include "engine/bitmap_label.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "engine/sprite_frame_cache.h"
#include "social/ScoreManager.h"

ScoreCounter* ScoreCounter::create(const std::string& spriteFrameName) {
    return createWithInit<ScoreCounter>(spriteFrameName);
}

bool ScoreCounter::init(const std::string& spriteFrameName) {
    if (!engine::SpriteFrameCache::instance().hasFrame(spriteFrameName)) {
        engine::Log::error("ScoreCounter", "no loaded sprite frame %s", spriteFrameName.c_str());
        return false;
    }
    engine::Sprite* panel = engine::Sprite::createWithFrameName(spriteFrameName);
    // With its corner at this node's origin, the panel fills exactly the content size set below,
    // so the centred anchor is the picture's middle.
    panel->setAnchor(engine::Vec2(0, 0));
    addChild(panel);

    m_label = engine::BitmapLabel::create("0", FONT_FILE, 0.f, engine::TextHAlign::Left);
    m_label->setAnchor(engine::Vec2(0.5f, 0.5f));
    const engine::Size size = panel->contentSize();
    m_label->setPosition(engine::Vec2(size.width / 2, size.height / 2));
    m_label->setScale(0.8f);
    m_label->setColor(engine::Color3(255, 255, 255));
    panel->addChild(m_label);

    setContentSize(size);
    setAnchor(engine::Vec2(0.5f, 0.5f));
    // Replaces the starting "0" at once, so a score already earned shows from the start.
    update();
    return true;
}

void ScoreCounter::update() {
    m_label->setString(std::to_string(ScoreManager::getInstance()->getScore()));
}
