#include "game/actors/cBuyPopup.h"

#include "core/AnimationTable.h"
#include "engine/anim/armature.h"
#include "engine/anim/bone.h"
#include "engine/log.h"
#include "engine/sprite.h"
#include "game/actors/LawnArmature.h"
#include "game/actors/PlantTables.h"

namespace {

constexpr const char* kTag = "cBuyPopup";

struct DragImage {
    int animId;             // ANIM_LIST; -1 for a picture file
    const char* imageFile;  // on an empty skeleton; null for an animation
    float scale;
};

// By image index. The plants play their first movement; the upgraded tomato
// bomb is drawn twice as large, as it stands on the lawn.
constexpr DragImage kDragImages[cBuyPopup::IMAGE_COUNT] = {
    {2, nullptr, 1.f},                       // 0 sun flower
    {3, nullptr, 1.f},                       // 1 gun
    {4, nullptr, 1.f},                       // 2 wall
    {5, nullptr, 1.f},                       // 3 frozen gun
    {6, nullptr, 1.f},                       // 4 tomato bomb
    {7, nullptr, 1.f},                       // 5 carrot shooter
    {8, nullptr, 1.f},                       // 6 coin flower
    {9, nullptr, 1.f},                       // 7 light plant (the LIGHT item)
    {-1, "Shop_item_powerup.png", 1.f},      // 8 BOOST
    {31, nullptr, 2.f},                      // 9 upgraded tomato bomb
    {-1, "Shop_item_potion.png", 1.f},       // 10 WATER
    {-1, "Shop_item_tangle_ring.png", 1.f},  // 11 TANGLE RING
};

bool isInTable(int index) {
    return index >= 0 && index < cBuyPopup::IMAGE_COUNT;
}

}  // namespace

cBuyPopup* cBuyPopup::create() {
    return createWithInit<cBuyPopup>();
}

bool cBuyPopup::init() {
    for (int i = 0; i < IMAGE_COUNT; ++i) m_images[static_cast<std::size_t>(i)] = createTexture(i);
    return true;
}

engine::Node* cBuyPopup::createTexture(int index) {
    const DragImage& d = kDragImages[index];
    engine::Armature* image = nullptr;
    if (d.imageFile) {
        image = engine::Armature::create();
        image->addChild(engine::Sprite::create(d.imageFile));
        setScaleAnim(image);
    } else {
        image = createLawnArmature(d.animId);
        if (image->animation().movementCount() > 0) image->animation().playByIndex(0);
    }
    image->setScale(d.scale);
    // The sun flower's glow and the wall's shield come with planting, not with the card.
    if (index == PLANT_SUN_FLOWER) {
        if (engine::Bone* glow = image->bone("head_light")) {
            glow->setOpacity(0);
            if (engine::Node* display = glow->displayNode()) display->setVisible(false);
        }
    } else if (index == PLANT_WALL) {
        if (engine::Bone* shield = image->bone("shield")) shield->setVisible(false);
    }
    image->setVisible(false);
    return image;
}

void cBuyPopup::touchMove(engine::Vec2 point, int index) {
    if (index == IMAGE_NONE) return;
    if (!isInTable(index)) {
        engine::Log::error(kTag, "touchMove: image %d is outside 0..%d; nothing shown", index,
                           IMAGE_COUNT - 1);
        return;
    }
    if (!m_isDragging) {
        engine::Node* image = m_images[static_cast<std::size_t>(index)].get();
        if (!image) return;  // let go of on exit
        m_isDragging = true;
        m_current = image;
        if (!image->parent()) addChild(image);
        image->setVisible(true);
    }
    if (m_current) m_current->setPosition(point);
}

void cBuyPopup::touchEnded(engine::Vec2) {
    m_isDragging = false;
    dropCurrent();
}

void cBuyPopup::dropCurrent() {
    if (m_current && m_current->parent() == this) removeChild(m_current, false);
    m_current = nullptr;
}

void cBuyPopup::onEnter() {
    engine::Layer::onEnter();
    m_isDragging = false;
}

void cBuyPopup::onExit() {
    engine::Layer::onExit();
    m_isDragging = false;
    dropCurrent();
    for (engine::RefPtr<engine::Node>& image : m_images) image.reset();
}

engine::Node* cBuyPopup::getImage(int index) const {
    return isInTable(index) ? m_images[static_cast<std::size_t>(index)].get() : nullptr;
}
