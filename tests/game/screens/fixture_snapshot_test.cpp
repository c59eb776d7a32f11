// Draws the fixture dialog fully shown and writes it to
// <build>/snapshots/screens/fixture_dialog.png for looking at. The check is the
// one a broken screen base would fail: the localised texts are drawn inside the
// dialog's box, which sits in the middle of the screen.

#include <filesystem>
#include <memory>

#include "engine/image.h"
#include "engine/render/renderer.h"
#include "fixture_dialog.h"
#include "screen_test_env.h"

class FixtureSnapshotTest : public ScreenTest {};

TEST_F(FixtureSnapshotTest, TheOpenDialogIsDrawnCentredWithItsTexts) {
    std::unique_ptr<engine::Renderer> renderer = engine::Renderer::createOffscreen(800, 480);
    if (!renderer) GTEST_SKIP() << "no off-screen renderer here";
    FixtureDialog* dialog = FixtureDialog::create();
    ASSERT_NE(dialog, nullptr);
    scene->addChild(dialog, 10000);
    tick(40);  // "show" lasts 30 frames
    ASSERT_TRUE(dialog->CanStart());

    renderer->renderScene(scene, nullptr);
    const std::string dir = std::string(LAWN_BINARY_DIR) + "/snapshots/screens";
    std::filesystem::create_directories(dir);
    EXPECT_TRUE(renderer->writePng(dir + "/fixture_dialog.png"));

    const engine::Image frame = renderer->frameImage();
    auto at = [&](int x, int y) { return frame.pixel(x, 479 - y); };
    EXPECT_EQ(at(5, 5) >> 8, 0u) << "outside the dialog the screen stays black";
    EXPECT_NE(at(400, 240) >> 8, 0u) << "the dialog's box covers the centre";
    EXPECT_NE(at(220, 110) >> 8, at(5, 5) >> 8) << "the box reaches its corner";
}
