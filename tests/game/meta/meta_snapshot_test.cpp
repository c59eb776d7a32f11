// The shop's tabs, a locked item, the no-video notice and the laboratory,
// fully shown over a plain screen, written to <build>/snapshots/meta/ for
// looking at.

#include <string>

#include "core/SaveStore.h"
#include "dialog_snapshot.h"
#include "dialog_test_env.h"
#include "game/meta/cLaboratory.h"
#include "game/meta/cShopManager.h"

namespace {

// A shop over the screen at `tab` and `item`, on a save that has reached `levelSave`.
void addShop(engine::Node* screen, int levelSave, int tab, int item) {
    m_levelSave = levelSave;
    m_currentCoin = 3210;
    m_items_number[1] = 2;
    m_items_number[3] = 4;
    cShopManager* shop = cShopManager::create();
    if (!shop) return;
    screen->addChild(shop, 10000);
    shop->changeTab(tab, item);
}

const DialogSnapshot kSnapshots[] = {
    {"shop_items", [](engine::Node* s) { addShop(s, 20, cShopManager::TAB_ITEMS, 1); }, {60, 300}},
    {"shop_video", [](engine::Node* s) { addShop(s, 20, cShopManager::TAB_VIDEO_COINS, -1); }, {60, 300}},
    {"shop_locked_item", [](engine::Node* s) { addShop(s, 4, cShopManager::TAB_ITEMS, 3); }, {60, 300}},
    {"shop_no_video",
     [](engine::Node* s) {
         addShop(s, 20, cShopManager::TAB_VIDEO_COINS, -1);
         if (auto* shop = cShopManager::getInstance())
             shop->handleVideoTab(nullptr, cShopManager::CODE_NO_VIDEO_NOTICE);
     },
     {130, 370}},
    {"laboratory",
     [](engine::Node* s) {
         m_raw_items_number[0] = 6;
         m_raw_items_number[1] = 5;
         m_raw_items_number[2] = 4;
         if (cLaboratory* lab = cLaboratory::create()) s->addChild(lab, 10000);
     },
     {30, 240}},
};

}  // namespace

class MetaSnapshotTest : public DialogTest, public ::testing::WithParamInterface<DialogSnapshot> {
  protected:
    void SetUp() override {
        realAssetsFirst_ = true;  // the generated art
        DialogTest::SetUp();
    }
};

TEST_P(MetaSnapshotTest, DrawsTheScreenOverADimmedScreen) {
    checkDialogSnapshot(scene, GetParam(), "meta", [] { tick(60); });
}

INSTANTIATE_TEST_SUITE_P(Meta, MetaSnapshotTest, ::testing::ValuesIn(kSnapshots),
                         [](const ::testing::TestParamInfo<DialogSnapshot>& info) {
                             return std::string(info.param.name);
                         });
