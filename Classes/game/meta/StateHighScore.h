#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/cSliding.h"
#include "engine/layer.h"
#include "engine/ref.h"
#include "platform/LifetimeToken.h"

class cEditBox;
namespace engine {
class Armature;
class BitmapLabel;
class Button;
class KeyListener;
class Node;
class Sprite;
class TextBitmap;
class TouchListener;
class Widget;
struct Touch;
enum class TouchEventType;
}  // namespace engine

// The high-score screen (state 5): the score server's leaderboard in two tabs,
// by cups and by coins, the player's own rank, name and score, and a dialog to
// choose the player's name. Entering it reports the cup count to the host's
// game services (an achievement at each milestone, the count as a score) and
// opens the host's leaderboard. It leaves only to the main menu.
//
// It builds its 100 rows one per frame; on the frame the last one exists it
// asks for a name (none yet), warns of no connection, or sends the scores or
// fetches the list, showing the waiting look until the answer. A request the
// server has not answered in ANSWER_TIMEOUT_FRAMES counts as no connection:
// the waiting look ends and the screen says so, and the back key works.
// Answers that come after that, or after the player left, are dropped.
//
// Without its scene file the screen shows only its background, and the back
// key leaves to the main menu.
class StateHighScore : public engine::Layer {
  public:
    static constexpr const char* SCENE = "publish/scLeaderBoard.json";
    static constexpr const char* LAYOUT = "uiLeaderboard_1.ExportJson";
    static constexpr int UI_NODE_TAG = 10003;
    static constexpr const char* SHOW_DIALOG = "showChangeNameDlg";
    static constexpr const char* HIDE_DIALOG = "hideChangeNameDlg";
    static constexpr int ROW_COUNT = 100;
    static constexpr float ROW_TOP_Y = 170.f;
    static constexpr float ROW_HEIGHT = 30.f;
    static constexpr int CONTENT_WIDTH = 800, CONTENT_HEIGHT = 3295;
    static constexpr int VIEW_WIDTH = 800, VIEW_HEIGHT = 480;
    static constexpr int WAITING_ANIM = 17;
    static constexpr int WAITING_Z = 9999999;
    static constexpr int EDIT_BOX_Z = 99;
    // The name field's height below the dialog panel's, as the panel moves.
    static constexpr float EDIT_BOX_BELOW_PANEL = 280.f;
    static constexpr float EDIT_BOX_BELOW_PANEL_OFFLINE = 260.f;
    static constexpr float LABEL_WIDTH = 400.f;
    static constexpr float DELAY_SECONDS = 1.f;
    // Ten seconds of frames without an answer count as no connection.
    static constexpr int ANSWER_TIMEOUT_FRAMES = 600;
    static constexpr const char* FONT = "publish/fonts/victoria_normal.fnt";
    static constexpr const char* TAB_ON = "Btn_gopy.png";
    static constexpr const char* TAB_OFF = "Btn_gray.png";
    static constexpr const char* NO_NAME = "PLAYER";

    enum Phase { PHASE_BUILDING = 0, PHASE_LIST = 1 };
    enum DialogMode { MODE_NONE = 0, MODE_NAME = 1, MODE_MESSAGE = 2, MODE_RESET_INFO = 4 };
    enum MessageSubMode { SUB_CHECK_CONNECTION = 0, SUB_SEND_SCORES = 2 };
    enum Tab { TAB_SCORE = 0, TAB_GOLD = 1 };

    StateHighScore();
    ~StateHighScore() override;

    void onEnter() override;
    void onExit() override;
    void frameUpdate(float dt) override { onUpdate(dt); }
    void onUpdate(float dt);
    bool onTouchBegan(engine::Touch& touch);
    void onTouchMoved(engine::Touch& touch);
    void onTouchEnded(engine::Touch&) {}
    void onTouchCancelled(engine::Touch&) {}
    void onKeyReleased(int keyCode);
    void touchEvent(engine::Widget* sender, engine::TouchEventType type);

    // true leaves the waiting look, false enters it.
    void enable(bool on);
    void showDialog(int mode);
    void showDialog(int mode, const char* text, int subMode);
    void closeDialog();
    // Builds row `row`; true once the list is complete.
    bool initUIInfoList(int row);
    void updateListPosition(int offset);
    void updateUserInfoUI();
    void doneDelayChangeNameCall();
    void doneDelayReconnectCheck();
    void onChangeNameCallBack(int code);
    void onSubmittingScoreCallBack(int code);
    void onGettingListCallBack(int code);
    void changeMode(int) {}
    // The shared confirm dialog's reset notice; nothing in the game shows it.
    void showResetInfo();
    void showResetInfoHandle(int code);

    // The name as it is sent: the field's text without surrounding spaces or
    // control characters, cut to the field's length.
    static std::string cleanName(const std::string& typed, int maxCharacters);
    // Each cup-count milestone's achievement: 0 up to 2 cups, 1..9 at 5..45; -1 otherwise.
    static int achievementForCups(int cups);

    int getPhase() const { return m_phase; }
    int getRowCounter() const { return m_rowCounter; }
    int getDialogMode() const { return m_dialogMode; }
    int getMessageSubMode() const { return m_messageSubMode; }
    bool isDialogOpen() const { return m_isDialogOpen; }
    int getTab() const { return m_tab; }
    bool isWaiting() const;
    bool hasScene() const { return m_scene.get() != nullptr; }
    cEditBox* getEditBox() const { return m_editBox.get(); }
    engine::Widget* getRootWidget() const { return m_root; }
    // The three labels of a row (rank, name, score); null before it is built.
    engine::BitmapLabel* rowLabel(int row, int column) const;

  private:
    using Rows = std::vector<std::array<engine::RefPtr<engine::BitmapLabel>, 3>>;
    using Handler = void (StateHighScore::*)(int code);

    engine::Widget* widget(const char* name) const;
    void setTouchable(const char* name, bool on);
    void setText(engine::Widget* label, const std::string& text);
    void setTab(int tab);
    void reportCups();
    void leave();
    // A completion for the client that reaches `handler` only while this
    // screen runs and the request is the one awaited.
    std::function<void(int)> awaiting(Handler handler);
    void sendScores();
    void fetchList();
    void runAfterDelay(void (StateHighScore::*step)());

    engine::RefPtr<engine::Sprite> m_background;
    engine::RefPtr<engine::Node> m_scene;
    engine::Widget* m_root = nullptr;  // inside m_scene
    engine::Widget* m_pnScore = nullptr;
    engine::Widget* m_pnListScore = nullptr;
    engine::Widget* m_title = nullptr;
    engine::Widget* m_btnBack = nullptr;
    engine::Widget* m_btnChangeName = nullptr;
    engine::Widget* m_dlgChangeName = nullptr;
    engine::Widget* m_lbUserRank = nullptr;
    engine::Widget* m_lbUserName = nullptr;
    engine::Widget* m_lbUserScore = nullptr;
    engine::Widget* m_transparentFull = nullptr;
    engine::Widget* m_lbContent = nullptr;
    engine::Widget* m_lbError = nullptr;
    engine::Button* m_tab1 = nullptr;
    engine::Button* m_tab2 = nullptr;
    std::unique_ptr<cSliding> m_scroller;
    Rows m_rows;
    engine::RefPtr<engine::Armature> m_waiting;
    engine::RefPtr<cEditBox> m_editBox;
    int m_phase = PHASE_BUILDING;
    int m_rowCounter = 0;
    bool m_isDialogOpen = false;
    int m_dialogMode = MODE_NONE;
    int m_messageSubMode = SUB_CHECK_CONNECTION;
    int m_tab = TAB_SCORE;
    bool m_panelWasMoving = false;
    engine::KeyListener* m_keyListener = nullptr;
    engine::RefPtr<engine::TouchListener> m_touchListener;
    // The request awaited: its number, the handler a timeout answers, the frames waited.
    uint64_t m_request = 0;
    Handler m_awaitedHandler = nullptr;
    int m_waitedFrames = 0;
    LifetimeToken m_lifetime;
};

// The cup count: levels won (m_levelSave - 1) plus the puzzle levels cleared.
int getTrophyHighScore();
