#pragma once
// The inbox button of the menus: how many game requests are waiting, followed
// every frame, and a press opens the request inbox.

#include <string>
#include <vector>

#include "engine/ui/button.h"
#include "social/FacebookManager.h"

namespace engine {
class Label;
}

class LivesBox : public engine::Button {
  public:
    // Null when the button cannot be built.
    static LivesBox* create(const std::string& normalImage, const std::string& pressedImage);
    bool init(const std::string& normalImage, const std::string& pressedImage);

    void update(float dt);
    void frameUpdate(float dt) override { update(dt); }
    void onPressed(engine::Widget* sender, engine::TouchEventType type);
    // Refreshes the count like update; the list itself is not read.
    void onRequestsListReceived(const std::vector<FacebookManager::GameRequestRecord>& requests);

    engine::Label* countLabel() const { return m_countLabel; }

  private:
    engine::Label* m_countLabel = nullptr;
};
