#pragma once
// The friends' scores of one level, shown before it starts while the player
// is signed in to the social network: rows of rank, picture, name and score,
// highest first, the player's own row in yellow; a play button that runs the
// caller's completion (normally: start the level) and a back button. The
// catcher behind the panel closes nothing: only the two buttons do.
//
// The rows come when the score manager's load answers. A load that never
// answers (no score server) gives up after LOAD_TIMEOUT_SECONDS and shows the
// table as it stands; the wait is cancelled when the view goes, so a late
// answer never reaches a view that is gone.

#include <functional>

#include "engine/geometry.h"
#include "platform/LifetimeToken.h"
#include "social/ModalPopup.h"
#include "social/ScoreManager.h"

namespace engine {
class ScrollView;
class Sprite;
}  // namespace engine

class FriendsScoresView : public ModalPopup {
  public:
    using Completion = std::function<void()>;

    static constexpr const char* SHEET = "publish/uiLeaderboard0.plist";
    static constexpr float LOAD_TIMEOUT_SECONDS = 8.f;
    static constexpr float ROW_HEIGHT = 50.f;
    static constexpr float ROW_SPACING = 1.1f;  // a row's slot is 55 points
    static constexpr float PICTURE_SIZE = 48.f;

    // Null when the view cannot be built. The completion may be empty.
    static FriendsScoresView* create(int level, bool reverse, Completion playCompletion);
    bool init(int level, bool reverse, Completion playCompletion);
    ~FriendsScoresView() override;

    void onScoresReceived(bool ok);
    // Rebuilds the rows from ScoreManager::getTopScores.
    void ListScores();

    engine::ScrollView* list() const { return m_list; }
    engine::Sprite* loader() const { return m_loader; }
    int level() const { return m_level; }
    bool isReverse() const { return m_reverse; }

  private:
    void addRow(const ScoreManager::ScoreItem& item, int index, float top, const std::string& ownId);
    void stopWaiting();

    engine::ScrollView* m_list = nullptr;
    engine::Sprite* m_loader = nullptr;
    Completion m_playCompletion;
    int m_level = 0;
    bool m_reverse = false;
    ScoreManager::LoadTicket m_load = ScoreManager::NO_LOAD;
    LifetimeToken m_lifetime;
};
