#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "core/cDialogWaiting.h"
#include "core/cEditBox.h"
#include "core/cState.h"
#include "engine/ref.h"

namespace engine {
class HttpClient;
struct HttpResponse;
class Ref;
}  // namespace engine

// The code-entry dialog: the player types a promotion code (type 0, coins) or
// a restore code (type 1, saved progress) and confirms it with "btnYes";
// "btnNo" closes the dialog. A confirmed code shows the waiting dialog and,
// one second later, sends the request of the type. Results go to member
// functions of a target object (the menu that opened the dialog).
//
// No promotion-code or restore service is reachable from this system, so a
// request fails as soon as it starts: the waiting dialog goes and the error
// callback receives ERROR_NO_SERVICE. While a request runs, touches are
// ignored, so one confirmation sends one request.
class cDialogPromotion : public cState {
  public:
    using SuccessCallback = void (engine::Ref::*)(int coins);
    using RestoreSuccessCallback = void (engine::Ref::*)(const char* data, const char* userName, int level,
                                                         int coins);
    using ErrorCallback = void (engine::Ref::*)(int code);
    using Handle = std::function<void(int)>;

    static constexpr const char* LAYOUT = "dlgPromotion.ExportJson";
    enum Type { TYPE_PROMOTION = 0, TYPE_RESTORE = 1 };
    enum ErrorCode {
        ERROR_NO_NETWORK = 9,
        ERROR_EMPTY_CODE = 10,
        // No service answered the request; the menus show "TXT_REWARD_CONNECT".
        ERROR_NO_SERVICE = 12,
    };
    static constexpr float REQUEST_DELAY = 1.f;
    static constexpr int WAITING_Z_ORDER = 10000;
    static constexpr int EDIT_BOX_Z_ORDER = 99;

    static cDialogPromotion* create();
    bool init() override;

    // 0 promotion code, 1 restore; sets the purpose line.
    void setType(int type);
    int getType() const { return m_type; }

    void initCallBack(engine::Ref* target, SuccessCallback onSuccess, ErrorCallback onError);
    void initCallBackRestore(engine::Ref* target, RestoreSuccessCallback onRestoreSuccess,
                             ErrorCallback onError);
    // The same with a target's own member functions.
    template <class T>
    void initCallBack(T* target, void (T::*onSuccess)(int), void (T::*onError)(int)) {
        initCallBack(static_cast<engine::Ref*>(target), static_cast<SuccessCallback>(onSuccess),
                     static_cast<ErrorCallback>(onError));
    }
    template <class T>
    void initCallBackRestore(T* target, void (T::*onRestoreSuccess)(const char*, const char*, int, int),
                             void (T::*onError)(int)) {
        initCallBackRestore(static_cast<engine::Ref*>(target),
                            static_cast<RestoreSuccessCallback>(onRestoreSuccess),
                            static_cast<ErrorCallback>(onError));
    }
    // Called with 1 on every button release the dialog acts on.
    void setHandle(Handle handle) { m_handle = std::move(handle); }

    // Sends the request of the current type (the end of the one-second delay).
    void doneDelayCheckCall();
    void requestPromotion();
    void requestRestore();
    // Answers of a request sent through the engine's HTTP client. This system
    // knows no service and so no answer format: any answer ends the request as
    // unanswered.
    void onRequestDone(engine::HttpClient* client, const engine::HttpResponse& response);
    void onRequestRestoreDone(engine::HttpClient* client, const engine::HttpResponse& response);

    // The strings of a request's answer (empty: no answer came).
    std::string getReturnData() const { return m_returnData; }
    std::string getMessageContent() const { return m_messageContent; }

    bool isRequesting() const { return m_isRequesting; }
    // Present while the dialog is in the scene; attached while a request runs.
    cDialogWaiting* getWaitingDialog() const { return m_waiting.get(); }
    cEditBox* getEditBox() const { return m_editBox.get(); }

    void onEnter() override;
    void onExit() override;
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    void startRequest();
    // Takes the waiting dialog away and accepts touches again.
    void endRequest();
    void failRequest(int code);
    void reportError(int code);
    static bool isNetworkAvailable();

    int32_t m_type = 0;
    SuccessCallback m_onSuccess = nullptr;
    RestoreSuccessCallback m_onRestoreSuccess = nullptr;
    ErrorCallback m_onError = nullptr;
    engine::Ref* m_target = nullptr;  // not owned: the opener, which owns this dialog
    bool m_isRequesting = false;
    Handle m_handle;
    // Both made on entry and let go of on exit.
    engine::RefPtr<cEditBox> m_editBox;
    engine::RefPtr<cDialogWaiting> m_waiting;
    std::string m_returnData;
    std::string m_messageContent;
};
