#pragma once
#include <functional>

#include "core/cState.h"

// The shop's video-coins tab: two video offers, each worth the shop's video
// reward, and a close button. It reports its buttons to its handler as codes;
// the shop asks for the video and books the result.
class cTabVideoCoins : public cState {
  public:
    static constexpr const char* LAYOUT = "uiShop_Video.ExportJson";
    enum Code { CODE_CLOSE = 0, CODE_VIDEO_1 = 16, CODE_VIDEO_2 = 17 };
    using Handler = std::function<void(cTabVideoCoins* panel, int code)>;

    static cTabVideoCoins* create();
    bool init() override;

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    // Acts on a finished touch once the panel has shown; plays no sound itself.
    void touchEvent(engine::Widget* sender, engine::TouchEventType type) override;

  private:
    Handler m_handler;
};
