#include "game/meta/cLevelUpPopUp.h"

#include <string>

#include "core/SaveStore.h"
#include "engine/anim/armature.h"
#include "engine/log.h"
#include "engine/ui/button.h"
#include "engine/ui/text_bitmap.h"
#include "game/actors/PlantTables.h"
#include "game/actors/cPlant.h"

namespace {
constexpr const char* kTag = "cLevelUpPopUp";
}  // namespace

cLevelUpPopUp* cLevelUpPopUp::create() {
    return createWithInit<cLevelUpPopUp>();
}

cLevelUpPopUp::~cLevelUpPopUp() = default;

bool cLevelUpPopUp::init() {
    if (!cState::init(LAYOUT)) return false;
    if (m_rootWidget) m_rootWidget->setAnchor(engine::Vec2(0.5f, 0.5f));
    m_btnLevelUp = getWidgetAs<engine::Button>("btnLevelUp");
    m_btnDelete = getWidgetAs<engine::Button>("btnDelete");
    if (!m_btnLevelUp || !m_btnDelete)
        engine::Log::error(kTag, "%s lacks btnLevelUp or btnDelete; that button does nothing", LAYOUT);
    m_isTouching = m_isPressed = m_isLocked = false;
    m_isLevelUpArmed = m_isDeleteArmed = false;
    return true;
}

void cLevelUpPopUp::show(engine::Node* parent, cPlant* plant) {
    if (!parent || !plant) {
        engine::Log::error(kTag, "show: no screen or no plant to show the popup over");
        return;
    }
    m_plant = plant;
    const engine::Node* body = plant->getBody();
    setPosition((body ? body->position() : plant->position()) + OFFSET_FROM_PLANT);
    if (!this->parent()) parent->addChild(this);
    m_price = priceLevelUpOf(plant->m_type);
    m_isLocked = plant->m_plantLevel != 1 || plant->m_type == PLANT_TYPE_WITHOUT_UPGRADE;
    if (auto* cost = getWidgetAs<engine::TextBitmap>("lbCost")) {
        cost->setVisible(!m_isLocked);
        if (!m_isLocked) cost->setString(std::to_string(m_price));
    }
    showLevelUpImage();
}

void cLevelUpPopUp::showLevelUpImage() {
    if (!m_btnLevelUp) return;
    if (m_isLocked)
        m_btnLevelUp->loadImages(IMAGE_LOCK, IMAGE_LOCK, "", false);
    else
        m_btnLevelUp->loadImages(IMAGE_UPGRADE, IMAGE_UPGRADE, "", true);
}

void cLevelUpPopUp::onEnter() {
    cState::onEnter();
    m_isTouching = m_isLevelUpArmed = m_isDeleteArmed = false;
    if (m_btnDelete) m_btnDelete->loadImages(IMAGE_DELETE, IMAGE_DELETE, "", true);
    showLevelUpImage();
}

void cLevelUpPopUp::onExit() {
    m_isTouching = false;
    cState::onExit();
    m_plant = nullptr;
}

void cLevelUpPopUp::onTouchPressed(engine::Vec2 position) {
    m_pressPosition = position;
    m_isPressed = true;
}

void cLevelUpPopUp::onTouchRelease(engine::Vec2) {
    m_isPressed = false;
}

void cLevelUpPopUp::upgrade() {
    if (m_currentCoin < m_price) {
        if (m_level) m_level->showCoinShop();
        else engine::Log::error(kTag, "no level to open the coin shop of");
        return;
    }
    if (m_plant) m_plant->levelUp();
    if (m_level) m_level->showAddCoinAnim(m_currentCoin, -m_price);
    m_currentCoin -= m_price;
    RMS_Save(RMS_COIN);
}

void cLevelUpPopUp::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || !sender) return;
    if (type == engine::TouchEventType::Ended) {
        if (sender == m_btnLevelUp || sender == m_btnDelete) m_isTouching = false;
        return;
    }
    if (type != engine::TouchEventType::Began) return;
    if (sender == m_btnLevelUp && !m_isLocked) {
        m_isTouching = true;
        if (!m_isLevelUpArmed) {
            m_isLevelUpArmed = true;
            m_btnLevelUp->loadImages(IMAGE_CONFIRM, IMAGE_CONFIRM, "", true);
            return;
        }
        upgrade();
        Hide(nullptr);
    } else if (sender == m_btnDelete) {
        m_isTouching = true;
        if (!m_isDeleteArmed) {
            m_isDeleteArmed = true;
            m_btnDelete->loadImages(IMAGE_CONFIRM, IMAGE_CONFIRM, "", true);
            return;
        }
        // The plant dies in its own update, as from any other loss of health.
        if (m_plant) m_plant->m_health = 0;
        Hide(nullptr);
    }
}
