/*
 * Answers the menu's promotion code dialog with a click and reports failed codes and restores in a
 * notice. Both error handlers reduce their code to a preset number and pass it to showConfirm(),
 * which keeps one dialog and reuses it for each notice.
 */
#include "game/states/StateInitMainMenu.h"

#include "core/SoundTables.h"
#include "core/cDialogConfirm.h"
#include "core/cSoundManagement.h"

namespace {
constexpr int kPresetRewardFail = 9;
constexpr int kPresetRewardConnect = 12;
}  // namespace

void StateInitMainMenu::handleConfirmPromotion(int) {
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
}

void StateInitMainMenu::handleClosePromotion(int) {
    cSoundManagement::GetInstance()->playSound(SOUND_CLICK);
}

void StateInitMainMenu::onPromotionError(int code) {
    showConfirm(code == 0 ? kPresetRewardFail : kPresetRewardConnect);
}

void StateInitMainMenu::onRestoreError(int code) {
    showConfirm(code == 0 ? kPresetRewardFail : kPresetRewardConnect);
}

void StateInitMainMenu::showConfirm(int preset) {
    if (!m_confirmDialog) m_confirmDialog = cDialogConfirm::create();
    if (!m_confirmDialog) return;
    // An answered dialog stays attached; it is attached anew above what the menu holds now.
    if (m_confirmDialog->parent()) m_confirmDialog->removeFromParent(false);
    // The type and the handle are set on each showing because the dialog is reused. The lambda
    // captures this menu, so the handle must not be called once the menu is gone.
    m_confirmDialog->setTypeDialog(preset);
    m_confirmDialog->setHandle([this](int answer) { handleClosePromotion(answer); });
    m_confirmDialog->setVisible(true);
    addChild(m_confirmDialog.get());
}
