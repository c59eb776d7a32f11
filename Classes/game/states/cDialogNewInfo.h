#pragma once

#include "core/cDialogBase.h"

namespace engine {
class Node;
}

// The information card about a plant or an item, brought in on the newest
// level by the battle's information button. "btnClose" answers 0; the card
// does not close itself.
class cDialogNewInfo : public cDialogBase {
  public:
    enum Answer { ANSWER_CLOSE = 0 };
    static constexpr const char* LAYOUT = "dlgTutorialPlantsUpgrade.ExportJson";
    // The card's sheet: its texture leaves the cache once the card is built.
    static constexpr const char* SHEET_TEXTURE = "publish/uiTutorial_PlantsUpgrade0.png";
    static constexpr int INFO_COUNT = 9;

    static cDialogNewInfo* create();
    bool init() override;

    // The information index for a level: -1 unless level is the newest one and
    // not level 1; then the first entry of that level, else -1.
    static int findShowInfo(int level);
    // Fills the card for index and adds it to parent. An index outside the
    // table is logged and shows nothing; a card already shown is only refilled.
    void show(int index, engine::Node* parent);

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;
};
