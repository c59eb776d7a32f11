#pragma once
#include "engine/anim/armature.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "engine/sprite.h"

// The loading screen between a menu and a level, and between a level and the
// screen after it (state 4). It enters m_loadingTo on a fixed update: for a
// level (3, 9, 6) it first preloads the level's skeletal animations, swaps the
// music and loads the waves or fills the puzzle's zombie pool.
class StateLoadingGameplay : public engine::Layer {
  public:
    // The counter value on which the target is entered.
    static constexpr int LEVEL_SWITCH = 300;
    static constexpr int OTHER_SWITCH = 180;
    static constexpr int LOADING_BAR_ANIM = 17;

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void frameUpdate(float dt) override { onUpdate(dt); }

    // One update; dt is not used.
    void onUpdate(float dt);
    // The shared preload step of the level targets, by the counter's value.
    void loadingResource();

    static bool isLevelTarget(int state);
    // Registers the image, sheet and export file of ANIM_LIST entry id with the
    // animation data manager, or the export file alone.
    static void preloadAnim(int id);
    static void preloadAnimExport(int id);

    int frameCounter() const { return m_frameCounter; }

  private:
    // The level's data could not be loaded: go to the main menu instead.
    void abandonLevel(const char* what, int level);

    engine::RefPtr<engine::Armature> m_loadingBar;
    engine::RefPtr<engine::Sprite> m_background;
    int m_frameCounter = 0;
};
