#pragma once
#include <functional>

#include "core/cDialogConfirm.h"

// The featured-games dialog the home menu's back key opens: its exit answer
// (code 0) ends the application, cancel (code 1) closes it. The featured games
// themselves come with the cross-promotion; what stands here asks the exit
// question with the shared message box.
class cIGPFeatures : public cDialogConfirm {
  public:
    enum Code { CODE_EXIT = 0, CODE_CANCEL = 1 };
    using Callback = std::function<void(int code)>;

    static cIGPFeatures* create(int language);
    bool init() override;

    void SetCallback(Callback callback) { m_callback = std::move(callback); }
    void SetLanguage(int language) { m_language = language; }
    int getLanguage() const { return m_language; }

  private:
    Callback m_callback;
    int m_language = 0;
};
