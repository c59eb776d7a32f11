#pragma once

#include "core/cDialogBase.h"

namespace engine {
class Node;
}

// One item, shown to be bought (type 0) or used (type 1): its name,
// description, picture, stock, pack size and, where it has one, pack price.
// "btnConfirm" answers 0 and "btnCancel" 1; either closes the dialog. The item
// is m_itemShowConfirm. Nothing in the game opens this dialog yet.
class cDialogItemConfirm : public cDialogBase {
  public:
    enum Type { TYPE_BUY = 0, TYPE_USE = 1 };
    enum Answer { ANSWER_CONFIRM = 0, ANSWER_CANCEL = 1 };
    static constexpr const char* LAYOUT_BUY = "dlgItem_confirm_buy.ExportJson";
    static constexpr const char* LAYOUT_USE = "dlgItem_confirm_use.ExportJson";
    static constexpr float DESCRIPTION_WIDTH = 620.f;
    static constexpr float DESCRIPTION_FONT_SIZE = 35.f;

    static cDialogItemConfirm* create(int type);
    // Type 0 loads the buy layout, 1 the use layout, any other none.
    virtual bool init(int type);

    // Adds the dialog to parent.
    void show(engine::Node* parent) { addOver(parent); }
    int getType() const { return m_type; }

    void onEnter() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    using cState::init;
    int m_type = 0;
};
