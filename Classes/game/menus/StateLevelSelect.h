#pragma once
// The level selection (state 8): pages of level buttons, locked, open or done,
// for the classic levels (50 a page) or the 30 zombie-puzzle levels, as
// m_gameMode says. A chosen level needs a life; signed in to the social
// network the friends' scores of the level come first, and their play button
// starts it; otherwise it starts at once, through the loading state.

#include <string>

#include "engine/layer.h"
#include "engine/ui/widget.h"

namespace engine {
class Button;
class KeyListener;
class PageView;
class ScrollView;
class TextBitmap;
}  // namespace engine
class cDialogConfirm;

class StateLevelSelect : public engine::Layer {
  public:
    static constexpr const char* LAYOUT = "publish/uiLevelSelect_Classic_1.ExportJson";
    static constexpr int CLASSIC_LEVELS_PER_PAGE = 50;
    static constexpr int PUZZLE_LEVELS = 30;
    // The shared dialog's presets this screen shows.
    static constexpr int PRESET_PUZZLE_LOCKED = 4;
    static constexpr int PRESET_NO_LIVES = 27;

    // Puzzle level `number` opens once the classic level reached is `level`.
    struct PuzzleUnlock {
        int level;
        int number;
    };
    static const PuzzleUnlock LEVEL_UNLOCK_PUZZLE[PUZZLE_LEVELS];

    // The classic page holding the newest open level (m_levelSave), and the
    // pages a visit builds: up to that one, and one page of locked levels.
    static int newestClassicPage(int levelSave);
    static int classicPageCount(int levelSave);

    void onEnter() override;
    void onExit() override;
    void onKeyReleased(int keyCode);
    void touchEvent(engine::Widget* sender, engine::TouchEventType type);
    // The entry notice's answer: a close plays the click.
    void handleInfoUnlockPuzz(int answer);
    void onAvatarLoaded(const std::string& id, const std::string& path);
    // One more page of 50 plain numbered buttons.
    void addPage();
    void onUpdate(float) {}

    engine::PageView* pageView() const { return m_pageView; }
    engine::Button* rightArrow() const { return m_btnRight; }
    engine::Button* leftArrow() const { return m_btnLeft; }
    int currentPage() const { return m_currentPage; }
    int pageCount() const { return m_pageCount; }
    int pagesBuilt() const { return m_pagesBuilt; }
    cDialogConfirm* confirmDialog() const { return m_confirmDialog; }

  private:
    engine::ScrollView* makePage() const;
    void addLevelButtons(engine::ScrollView* page, int pageIndex, int count);
    engine::Button* createLevelButton(int n, int index) const;
    bool isLocked(int n) const;
    bool isDone(int n) const;
    // Shows page `page` and brings the arrows in step with it.
    void goToPage(int page);
    void refreshArrows();
    void onLevelPressed(int n);
    void showNotice(int preset, int levelToReach = 0);

    engine::KeyListener* m_keyListener = nullptr;
    engine::PageView* m_pageView = nullptr;
    engine::Button* m_btnRight = nullptr;
    engine::Button* m_btnLeft = nullptr;
    int m_pagesBuilt = 0;
    int m_currentPage = 0;
    int m_pageCount = 0;
    cDialogConfirm* m_confirmDialog = nullptr;
    bool m_puzzle = false;
};
