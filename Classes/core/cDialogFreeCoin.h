#pragma once
#include <functional>
#include <string>

#include "core/cState.h"

// The main menu's cross-promotion offer: "btnPlayNow" (answer 1) opens the
// promoted game's store page and leaves the dialog open; "btnClose" (answer 0)
// closes it with its hide timeline.
class cDialogFreeCoin : public cState {
  public:
    using Handle = std::function<void(cDialogFreeCoin* dialog, int answer)>;
    enum Answer { ANSWER_CLOSE = 0, ANSWER_PLAY_NOW = 1 };
    static constexpr const char* LAYOUT = "dlgFreeCoin.ExportJson";
    // The deployment setting that holds the promoted game's store address.
    static constexpr const char* STORE_URL_SETTING = "PROMOTED_GAME_STORE_URL";

    static cDialogFreeCoin* create();
    bool init() override;

    void setHandle(Handle handle) { m_handle = std::move(handle); }
    // The promoted game's store page; "" when the deployment names none.
    static std::string getStoreUrl();

    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    void openStorePage();

    Handle m_handle;
};
