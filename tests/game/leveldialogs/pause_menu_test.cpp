// The pause menu: its volume sliders save at every step, its answers, and the
// promise a level relies on to hold it by a plain pointer: it says when it
// stops being open, and there is never a second one over a screen.

#include <string>
#include <vector>

#include "engine/audio_recording.h"
#include "engine/ui/slider.h"
#include "game/states/cDialogIGM.h"
#include "level_dialog_env.h"

class PauseMenuTest : public LevelDialogTest {
  protected:
    // Opens a menu over the scene as a level does: the handler records the
    // answers and the closed event clears the level's pointer.
    cDialogIGM* openMenu() {
        return cDialogIGM::open(
            scene, [this](int a) { answers.push_back(a); },
            [this](cDialogIGM* menu) {
                ++closedEvents;
                if (held == menu) held = nullptr;
            });
    }
    // The world point at percent of a slider's bar.
    static engine::Vec2 onSlider(engine::Widget* slider, int percent) {
        return slider->toWorldSpace(
            engine::Vec2(slider->size().width * percent / 100.f, slider->size().height / 2));
    }
    float lastMusicVolume() {
        const auto calls = recorder()->callsOf(engine::AudioCallKind::SetMusicVolume);
        return calls.empty() ? -1.f : calls.back().volume;
    }

    std::vector<int> answers;
    int closedEvents = 0;
    cDialogIGM* held = nullptr;
};

TEST_F(PauseMenuTest, OpeningShowsTheVolumesAndSavesEverything) {
    m_musicVolumn = 40;
    m_soundVolumn = 65;
    m_currentCoin = 515;
    cDialogIGM* menu = openMenu();
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->zOrder(), cDialogIGM::Z_ORDER);
    EXPECT_EQ(menu->getWidgetAs<engine::Slider>("slideMusic")->percent(), 40);
    EXPECT_EQ(menu->getWidgetAs<engine::Slider>("silderSound")->percent(), 65);
    EXPECT_EQ(storedInt("highscore"), 515) << "a process killed while paused keeps the coins";
}

TEST_F(PauseMenuTest, DraggingTheMusicSliderSavesAtEveryStepAndSetsTheVolume) {
    m_musicVolumn = 40;
    cDialogIGM* menu = openMenu();
    showFully();
    engine::Widget* slider = menu->getWidgetFromLayoutRoot("slideMusic");
    touch(engine::TouchPhase::Began, onSlider(slider, 40));
    for (int percent = 45; percent <= 70; percent += 5) {
        touch(engine::TouchPhase::Moved, onSlider(slider, percent));
        EXPECT_EQ(m_musicVolumn, percent);
        EXPECT_EQ(storedInt("musicVolumn"), percent) << "saved at this step of the drag";
    }
    touch(engine::TouchPhase::Ended, onSlider(slider, 70));
    EXPECT_EQ(m_musicVolumn, 70);
    EXPECT_FLOAT_EQ(lastMusicVolume(), 0.7f);
    EXPECT_TRUE(answers.empty()) << "a slider is not an answer";
}

TEST_F(PauseMenuTest, TheSoundSliderSetsTheEffectsVolume) {
    m_soundVolumn = 100;
    cDialogIGM* menu = openMenu();
    showFully();
    engine::Widget* slider = menu->getWidgetFromLayoutRoot("silderSound");
    tap(onSlider(slider, 25));
    EXPECT_EQ(m_soundVolumn, 25);
    EXPECT_EQ(storedInt("soundVolumn"), 25);
    const auto calls = recorder()->callsOf(engine::AudioCallKind::SetEffectsVolume);
    ASSERT_FALSE(calls.empty());
    EXPECT_FLOAT_EQ(calls.back().volume, 0.25f);
}

TEST_F(PauseMenuTest, ResumeHidesTheMenuWhileMainMenuAndRestartLeaveItOpen) {
    held = openMenu();
    tapOn(held, "btnResume");
    EXPECT_TRUE(answers.empty()) << "nothing answers during the show timeline";
    showFully();

    tapOn(held, "btnMainMenu");
    tapOn(held, "btnRestart");
    EXPECT_EQ(answers, (std::vector<int>{1, 2}));
    ASSERT_NE(held, nullptr) << "still open under what the answers show";
    EXPECT_EQ(cDialogIGM::findOpen(scene), held);

    tapOn(held, "btnResume");
    EXPECT_EQ(answers.back(), 0);
    EXPECT_EQ(held, nullptr) << "the level learns at once that its menu closes";
    EXPECT_EQ(cDialogIGM::findOpen(scene), nullptr);
    hideFully();
    EXPECT_EQ(scene->childCount(), 0u);
    EXPECT_EQ(closedEvents, 1);
}

// A second pause (the back key, a return from the background while the new
// item's icon waits) over an open menu gives back that menu, not a new one.
TEST_F(PauseMenuTest, OpeningAgainOverAnOpenMenuGivesTheSameMenu) {
    held = openMenu();
    showFully();
    EXPECT_EQ(openMenu(), held);
    EXPECT_EQ(scene->childCount(), 1u);

    // Resumed by the level (its own close) and by the menu itself: one event.
    cDialogIGM* first = held;
    first->setHandle([&](int) {
        if (held) held->close();
    });
    tapOn(first, "btnResume");
    EXPECT_EQ(closedEvents, 1);
    EXPECT_EQ(held, nullptr);

    // While the old menu hides, a pause opens a new one; closing that one
    // leaves the old one alone.
    held = openMenu();
    ASSERT_NE(held, first);
    EXPECT_TRUE(first->isClosing());
    held->close();
    EXPECT_EQ(closedEvents, 2);
    hideFully();
    EXPECT_EQ(scene->childCount(), 0u);
}

TEST_F(PauseMenuTest, AMenuTakenAwayWithoutClosingStillReportsIt) {
    held = openMenu();
    showFully();
    held->removeFromParent();
    EXPECT_EQ(held, nullptr);
    EXPECT_EQ(closedEvents, 1);
}

TEST_F(PauseMenuTest, AHideFromElsewhereCountsAsClosing) {
    held = openMenu();
    showFully();
    held->Hide();
    EXPECT_TRUE(held->isClosing());
    EXPECT_NE(openMenu(), held) << "a hiding menu is not the open one";
    hideFully();
    EXPECT_EQ(held, nullptr) << "reported when it left the scene";
}
