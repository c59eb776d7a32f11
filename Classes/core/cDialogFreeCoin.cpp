/*
 * Turns a finished touch on one of two buttons into an answer for the handler, then either hides
 * the dialog or opens a store page whose address comes from the deployment settings.
 */
#include "core/cDialogFreeCoin.h"

#include "core/DeploymentSettings.h"
#include "core/GameApplication.h"
#include "engine/log.h"

namespace {
constexpr const char* kTag = "cDialogFreeCoin";
}

cDialogFreeCoin* cDialogFreeCoin::create() {
    return createWithInit<cDialogFreeCoin>();
}

bool cDialogFreeCoin::init() {
    if (!cState::init(LAYOUT)) return false;
    m_handle = nullptr;
    return true;
}

std::string cDialogFreeCoin::getStoreUrl() {
    return DeploymentSettings::get(STORE_URL_SETTING);
}

void cDialogFreeCoin::openStorePage() {
    const std::string url = getStoreUrl();
    // Without an address the button still reports its answer; only the link is skipped.
    if (url.empty()) {
        engine::Log::debug(kTag, "no store page to open");
        return;
    }
    engine::Log::debug(kTag, "open store page %s", url.c_str());
    if (GameApplication* app = GameApplication::getInstance()) app->openLink(url.c_str());
}

void cDialogFreeCoin::touchEvent(engine::Widget* sender, engine::TouchEventType type) {
    if (!CanStart() || type != engine::TouchEventType::Ended || !sender) return;
    engine::RefPtr<cDialogFreeCoin> keep(this);
    // A copy, so the handler may replace m_handle while it runs; an unset one skips only the
    // report.
    Handle handle = m_handle;
    if (sender->name() == "btnClose") {
        if (handle) handle(this, ANSWER_CLOSE);
        Hide(nullptr);
    } else if (sender->name() == "btnPlayNow") {
        if (handle) handle(this, ANSWER_PLAY_NOW);
        openStorePage();
    }
}
