#include "core/cDialogWaiting.h"

#include "engine/anim/armature.h"
#include "engine/anim/armature_data_manager.h"
#include "engine/log.h"

cDialogWaiting* cDialogWaiting::create() {
    return createWithInit<cDialogWaiting>();
}

bool cDialogWaiting::init() {
    if (!cState::init(LAYOUT)) return false;
    engine::ArmatureDataManager::instance().addArmatureFile(ANIM_IMAGE, ANIM_SHEET, ANIM_EXPORT);
    engine::Armature* bar = engine::Armature::create(ANIM_NAME);
    if (!bar) {
        // The armature reader has said why; waiting goes on without the animation.
        engine::Log::debug("cDialogWaiting", "no %s; waiting without it", ANIM_NAME);
        return true;
    }
    m_loadingBar = bar;
    bar->setAnchor(engine::Vec2(0.5f, 0.5f));
    // The middle of the 800 by 480 design screen.
    bar->setPosition(400.f, 240.f);
    bar->animation().playByIndex(ANIM_MOVEMENT);
    if (m_rootWidget) m_rootWidget->addChild(bar, ANIM_Z_ORDER);
    return true;
}
