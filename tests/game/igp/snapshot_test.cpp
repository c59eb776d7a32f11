// Pictures of the cross-promotion, written to <build>/snapshots/igp/ for
// looking at: the corner button halfway through a change, and the featured
// games dialog once its show timeline is over.

#include "core/igp/cIGPFeatures.h"
#include "core/igp/cIGPTop.h"
#include "dialog_snapshot.h"
#include "igp_test_env.h"

class PromotionSnapshotTest : public PromotionTest {};

TEST_F(PromotionSnapshotTest, TheCornerButtonHalfwayThroughFadingInTheSecondGame) {
    const DialogSnapshot shot{"corner_button_mid_fade",
                              [](engine::Node* screen) { screen->addChild(engine::makeAutoreleased<cIGPTop>(), 99999); },
                              {752, 432},
                              false};
    checkDialogSnapshot(scene, shot, "igp", [this] { runUntil(6.5); });
}

TEST_F(PromotionSnapshotTest, TheFeaturedGamesDialog) {
    const DialogSnapshot shot{"featured_games",
                              [](engine::Node* screen) {
                                  if (cIGPFeatures* d = cIGPFeatures::create(1)) screen->addChild(d, 10000);
                              },
                              {400, 120}};
    checkDialogSnapshot(scene, shot, "igp", [this] { runUntil(1); });
}
