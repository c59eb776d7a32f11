#pragma once
#include "core/cDialogConfirm.h"
#include "engine/layer.h"
#include "engine/ref.h"

// The home menu (state 1). Its screen comes with the menus; the answers of its
// code-entry dialog are here already.
class StateInitMainMenu : public engine::Layer {
  public:
    // The code dialog's touch handle and the close handle of its result notices: the click.
    void handleConfirmPromotion(int);
    void handleClosePromotion(int);
    // A failed code or restore: preset 9 for code 0, preset 12 for any other.
    void onPromotionError(int code);
    void onRestoreError(int code);

    // The one confirm dialog of the menu; null until a notice was shown.
    cDialogConfirm* getConfirmDialog() const { return m_confirmDialog.get(); }

  private:
    void showConfirm(int preset);

    engine::RefPtr<cDialogConfirm> m_confirmDialog;
};
