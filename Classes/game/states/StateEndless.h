#pragma once
#include <string>

#include "engine/ref.h"
#include "game/states/StateGamePlay.h"
#include "game/states/cDialogEndlessEnd.h"

struct EndlessBoard;
struct EndlessPlantRecord;

// The endless level (state 9): the levels of the endless spreadsheet played
// one after another on one board. It is the classic level with its entry and
// exit extended and five of its steps replaced:
//   - the level is m_levelEndlessSave, on all five lanes, with no tutorial;
//   - every dead zombie leaves coins, by the endless drop tables;
//   - on entry the board of the level's start is restored from the store
//     (StateEndlessBoard.cpp); a fresh run (endless level 1, a reset asked
//     for, or a player below classic level 16, whose runs never go on)
//     starts on an empty one;
//   - 120 frames after the lawn is clear of the last wave: from classic
//     level 16 on, the next endless level, with the level number and the
//     board saved together; below it, the end dialog (retry or menu);
//   - leaving sets the deadline after which the main menu continues the run
//     for free.
// A loss, a retry and a confirmed restart end the run (resetPlant).
class StateEndless : public StateGamePlay {
  public:
    // From this classic level reached on, an endless run goes on level after level.
    static constexpr int LEVEL_SAVE_TO_GO_ON = 16;
    // Frames after the win: the pickups fly in on the 31st, the end step comes on the 121st.
    static constexpr int COLLECT_FRAME = 30;
    static constexpr int END_FRAME = 120;

    void onEnter() override;
    void onExit() override;

    // The classic frame, then the hand-over to the next level on the frame that asks for it.
    void onUpdate(float dt) override;
    // 50 suns on level 1, the item cards stacked, the tutorial panel gone.
    void levelRequirement(engine::Widget* ui) override;
    // The wave schedule, and the end of the level once it is won.
    void updateWave() override;
    // Dead zombies leave their coins (the endless tables) and raw items, and go.
    void updateRemoveZombie() override;
    // Ends the run: the stored board wiped, the next run at endless level 1.
    void resetPlant() override;

    // The end dialog's answer: 0 retry (a fresh run, a life needed), 1 the main menu.
    void handleEndlessEnd(int answer);
    // The continue deadline, from now and the level's continue price.
    void saveTimeContinue();

    // --- the board (StateEndlessBoard.cpp) ------------------------------------------------
    // The lawn as it stands: plants, suns, cars, card cool-downs, craters, rings.
    EndlessBoard boardOnLawn() const;
    // Writes the level number to play next and the board together.
    void savePlant();
    // Restores the stored board into the level just built.
    void loadPlant();
    // One "PlantTypeArray" record planted on the lawn; null, with a line,
    // when it is none or its cell is taken.
    cPlant* createPlantWithString(const std::string& record);
    // A plant as a record keeps it: its kind, level, health and shield exactly.
    cPlant* restorePlant(const EndlessPlantRecord& record);

    // The end dialog, made at the entry and kept until the exit.
    engine::RefPtr<cDialogEndlessEnd> m_dialogEndlessEnd;
    // m_currentCoin when the level was entered.
    int m_coinsAtLevelStart = 0;
    // The next level was asked for this frame.
    bool m_isNextLevelPending = false;

  private:
    // The end step of a won level: the next level or the end dialog.
    void endLevel();
    // Frames counted since the level was won (the classic end delay, m_delayAutoSun).
    bool m_isLevelDone = false;
};
