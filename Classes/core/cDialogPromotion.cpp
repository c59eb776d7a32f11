/*
 * Takes a typed code through a delayed request and reports errors to a target object. onEnter
 * builds the entry field and the waiting layer; onExit drops both and cancels a pending delay. In
 * between, a confirmed code goes from touchEvent to startRequest, after the delay to
 * doneDelayCheckCall, and from there to the request of the current type. m_isRequesting is set for
 * that whole stretch and locks out touches. Callbacks have to be set before the player confirms,
 * or errors go nowhere.
 */
#include "core/cDialogPromotion.h"

#include "core/GameApplication.h"
#include "core/cUtils.h"
#include "engine/actions/call_func.h"
#include "engine/actions/delay_time.h"
#include "engine/actions/sequence.h"
#include "engine/bitmap_label.h"
#include "engine/log.h"
#include "engine/ui/text.h"
#include "engine/ui/text_bitmap.h"

namespace {

constexpr const char* kTag = "cDialogPromotion";
constexpr const char* kContentName = "lbPromotionContent";
constexpr const char* kEditBoxContainer = "confirmDialog_0";
// The entry box's layer sits here in the container, so its field stands at (300, 150).
const engine::Vec2 kEditBoxOffset(-100.f, -170.f);
// Lets onExit find and stop the delayed request without naming the action itself.
constexpr int kRequestActionTag = 0x5052;

}  // namespace

cDialogPromotion* cDialogPromotion::create() {
    return createWithInit<cDialogPromotion>();
}

bool cDialogPromotion::init() {
    if (!cState::init(LAYOUT)) return false;
    m_type = TYPE_PROMOTION;
    m_waiting = nullptr;
    return true;
}

void cDialogPromotion::setType(int type) {
    m_type = type;
    engine::Widget* content = getWidgetFromLayoutRoot(kContentName);
    const char* key = type == TYPE_PROMOTION ? "TXT_PROMOTION_DESC"
                      : type == TYPE_RESTORE ? "TXT_RESTORE_DESC"
                                             : nullptr;
    // The content widget may be either text class, and each has its own alignment call. A type
    // other than 0 or 1 leaves the old message in place.
    if (auto* text = dynamic_cast<engine::Text*>(content)) {
        text->setTextHorizontalAlignment(engine::TextHAlign::Center);
        if (key) text->setString(cUtils::getText(key));
    } else if (auto* bitmap = dynamic_cast<engine::TextBitmap*>(content)) {
        bitmap->labelRenderer()->setAlignment(engine::TextHAlign::Center);
        if (key) bitmap->setString(cUtils::getText(key));
    }
}

void cDialogPromotion::initCallBack(engine::Ref* target, SuccessCallback onSuccess, ErrorCallback onError) {
    m_target = target;
    m_onSuccess = onSuccess;
    m_onError = onError;
}

// Shares m_target and m_onError with initCallBack, so whichever is called last decides where
// errors of both types go. The target is a plain pointer and must live as long as errors can be
// reported.
void cDialogPromotion::initCallBackRestore(engine::Ref* target, RestoreSuccessCallback onRestoreSuccess,
                                           ErrorCallback onError) {
    m_target = target;
    m_onRestoreSuccess = onRestoreSuccess;
    m_onError = onError;
}

void cDialogPromotion::onEnter() {
    cState::onEnter();
    m_isRequesting = false;

    // Left from an entry that did not exit (should not happen).
    if (m_editBox) m_editBox->removeFromParent(true);
    // A new box each time, because cEditBox gives up its field when it leaves the scene.
    m_editBox = engine::makeAutoreleased<cEditBox>();
    // The field's default (400, 320) plus (-100, -170) gives (300, 150).
    m_editBox->setPosition(kEditBoxOffset);
    m_editBox->setVisible(true);
    if (engine::EditBox* field = m_editBox->getEditBox())
        field->setPlaceholder(cUtils::getText("TXT_INPUT_CODE"));
    if (engine::Widget* container = getWidgetFromLayoutRoot(kEditBoxContainer)) {
        container->addChild(m_editBox.get(), EDIT_BOX_Z_ORDER);
    } else {
        engine::Log::error(kTag, "%s has no %s; the code field goes on the dialog itself", LAYOUT,
                           kEditBoxContainer);
        addChild(m_editBox.get(), EDIT_BOX_Z_ORDER);
    }

    // Made here but attached only by startRequest.
    if (!m_waiting) m_waiting = cDialogWaiting::create();
}

void cDialogPromotion::onExit() {
    cState::onExit();
    // A request still waiting for its delay belongs to this showing only.
    stopActionsByTag(kRequestActionTag);
    m_isRequesting = false;
    if (m_editBox && m_editBox->parent()) m_editBox->removeFromParent(true);
    m_editBox.reset();
    if (m_waiting && m_waiting->parent()) m_waiting->removeFromParent(true);
    m_waiting.reset();
}

void cDialogPromotion::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || m_isRequesting || !sender) return;
    if (type != engine::TouchEventType::Ended) return;
    engine::RefPtr<cDialogPromotion> keep(this);
    if (m_handle) {
        Handle handle = m_handle;
        handle(1);
    }
    if (sender->name() == "btnNo") {
        Hide(nullptr);
    } else if (sender->name() == "btnYes") {
        // The empty check comes first, so an empty code while offline reports 10, not 9. Neither
        // error sets m_isRequesting, so the player can try again.
        if (!m_editBox || m_editBox->getText().empty())
            reportError(ERROR_EMPTY_CODE);
        else if (!isNetworkAvailable())
            reportError(ERROR_NO_NETWORK);
        else
            startRequest();
    }
}

void cDialogPromotion::startRequest() {
    m_isRequesting = true;
    if (m_waiting && !m_waiting->parent()) addChild(m_waiting.get(), WAITING_Z_ORDER);
    // The callback holds a bare this; onExit stops the action by its tag, so it does not fire
    // after the dialog has left the scene.
    engine::Sequence* request = engine::Sequence::create(
        engine::DelayTime::create(REQUEST_DELAY), engine::CallFunc::create([this] { doneDelayCheckCall(); }));
    request->setTag(kRequestActionTag);
    run(request);
}

void cDialogPromotion::doneDelayCheckCall() {
    if (m_type == TYPE_PROMOTION) {
        requestPromotion();
    } else if (m_type == TYPE_RESTORE) {
        requestRestore();
    } else {
        engine::Log::debug(kTag, "no request for type %d", m_type);
        // An unknown type unlocks the dialog without calling the error handler.
        endRequest();
    }
}

void cDialogPromotion::requestPromotion() {
    engine::Log::debug(kTag, "no promotion-code service; the request fails");
    failRequest(ERROR_NO_SERVICE);
}

void cDialogPromotion::requestRestore() {
    engine::Log::debug(kTag, "no restore service; the request fails");
    failRequest(ERROR_NO_SERVICE);
}

void cDialogPromotion::onRequestDone(engine::HttpClient*, const engine::HttpResponse&) {
    // An answer that arrives after the request ended or the dialog left is dropped.
    if (m_isRequesting) failRequest(ERROR_NO_SERVICE);
}

void cDialogPromotion::onRequestRestoreDone(engine::HttpClient*, const engine::HttpResponse&) {
    if (m_isRequesting) failRequest(ERROR_NO_SERVICE);
}

void cDialogPromotion::endRequest() {
    m_isRequesting = false;
    if (m_waiting && m_waiting->parent()) m_waiting->removeFromParent(true);
}

void cDialogPromotion::failRequest(int code) {
    // The error handler may close or drop this dialog.
    engine::RefPtr<cDialogPromotion> keep(this);
    // Ended first, so the handler finds the waiting layer gone and touches accepted again.
    endRequest();
    reportError(code);
}

void cDialogPromotion::reportError(int code) {
    if (m_target && m_onError) (m_target->*m_onError)(code);
}

bool cDialogPromotion::isNetworkAvailable() {
    // Without an application object (tests) the platform's answer is the same: connected.
    GameApplication* app = GameApplication::getInstance();
    return !app || app->checkNetworkConnection();
}
