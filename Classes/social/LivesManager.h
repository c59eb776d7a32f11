#pragma once
#include <cstdint>

// The player's lives: 0 to MAX_LIVES. Entering a level spends one; one comes
// back every SECONDS_PER_LIFE seconds of the host's clock (Platform::unixTime),
// also while the game is closed. The count and the refill clock live in the
// key/value store ("CURRENT_LIVES", "LIVES_CHANGED_AT"), read once when the
// instance is made; from then on the fields are the truth and the keys are
// only written.
//
// Every question about the count (getLives, isMaxLives, getRemainingTime) and
// every change of it runs the refill step first, so a life that is due counts
// at once: a level is never refused while the clock owes the player a life.
class LivesManager {
  public:
    static constexpr int MAX_LIVES = 5;
    static constexpr int SECONDS_PER_LIFE = 1200;

    static LivesManager* getInstance();
    // Forgets the instance, so the next getInstance() reads the store again,
    // as a restart does (tests).
    static void destroyInstance();

    virtual ~LivesManager() = default;

    // The refill step: credits every whole SECONDS_PER_LIFE since the refill
    // clock, capped at MAX_LIVES, and carries the part of an interval already
    // waited over to the next life. A full count leaves the clock idle; a clock
    // set back credits nothing and lengthens the countdown by as much.
    void update();
    // Spends one life; nothing at 0. From a full count it starts the refill clock.
    void takeLife();
    // One more life, up to MAX_LIVES; the running interval is left as it is.
    void addLife();
    int getLives();
    bool isMaxLives();
    // Runs the refill step, then the seconds until the next life.
    int getRemainingTime();

  private:
    LivesManager();
    void storeLives();
    void storeChangedAt();

    int m_lives;
    // Seconds since 1970 from which the next life is counted. 64 bits: a
    // tampered save cannot overflow the arithmetic.
    int64_t m_changedAt;
    int64_t m_remainingTime;
};
