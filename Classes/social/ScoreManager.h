#pragma once
#include <functional>

// The level score and the friends' score table.
class ScoreManager {
  public:
    static ScoreManager* getInstance();

    // Loads the friends' scores: with a signed-in user the completion waits for
    // them; otherwise it is called with false at once.
    void LoadScores(std::function<void(bool)> done);

    // --- the level score ------------------------------------------------------------
    void reset() { m_score = 0; }
    int getScore() const { return m_score; }
    // A collected sun.
    void StarCollected() { ++m_score; }

  private:
    ScoreManager() = default;
    std::function<void(bool)> m_pendingLoad;
    int m_score = 0;
};
