#pragma once
#include <functional>
#include <string>

#include "core/cState.h"
#include "engine/ref.h"

class cMailInfoDialog;

namespace engine {
class ScrollView;
}

// The mailbox list: a row for every new gift (with its claim button) and for
// every message (with its read button), rebuilt each time the dialog enters
// the scene. Claiming a gift hands its reward text to the claim handler, once
// per gift however often it is sent; opening a message tells the read
// handler "0". Either way the mail's text opens in the info dialog over the
// list, and the mail states go to the mail server.
class cMailBoxDialog : public cState {
  public:
    using Handle = std::function<void(std::string)>;

    static constexpr const char* LAYOUT = "dlgMailBox.ExportJson";
    static constexpr const char* GIFT_ROW = "publish/uiGift.ExportJson";
    static constexpr const char* MESSAGE_ROW = "publish/uiMail.ExportJson";
    // What a read message's button shows.
    static constexpr const char* READ_IMAGE = "Btn_gopy.png";
    static constexpr float ROW_HEIGHT = 130.f;
    static constexpr float ROW_X = 250.f;
    // The first row's centre below the top of the list.
    static constexpr float ROW_TOP_OFFSET = 70.f;
    static constexpr float LIST_WIDTH = 500.f;
    static constexpr int INFO_Z_ORDER = 10000;

    static cMailBoxDialog* create();
    bool init() override;
    void onEnter() override;
    void onExit() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

    void setHandle(Handle handle) { m_claimHandle = std::move(handle); }
    void setHandleRead(Handle handle) { m_readHandle = std::move(handle); }

    cMailInfoDialog* getInfoDialog() const { return m_infoDialog.get(); }
    engine::ScrollView* getListView() const { return m_listView; }

    ~cMailBoxDialog() override;

  private:
    void addRow(engine::Widget* row, int k, float top);
    void openMessage(engine::Widget* button, int index);
    void claimGift(engine::Widget* button, int index);
    // Shows the mail's text over the list, unless it shows already.
    void showInfo(int index);

    Handle m_claimHandle;
    Handle m_readHandle;
    engine::RefPtr<cMailInfoDialog> m_infoDialog;
    engine::ScrollView* m_listView = nullptr;
};
