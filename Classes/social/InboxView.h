#pragma once
// The request inbox: a pop-up listing the friends' game requests, gifts of a
// life first, then asks for one. Touching a gift adds a life (or says the
// lives are full); touching an ask sends a life back to the friend. The list
// comes from the social bridge, asked for when the inbox opens, and is
// rebuilt whenever the bridge hears of a new list.

#include "engine/ui/widget.h"
#include "social/FacebookManager.h"
#include "social/ModalPopup.h"

namespace engine {
class Button;
class ScrollView;
class Sprite;
}  // namespace engine

class InboxView : public ModalPopup, public FacebookManager::FacebookEventsListener {
  public:
    enum class RowAnswer {
        LifeSent,   // an ask: a life went back to the friend, the request is gone
        GiftTaken,  // a gift: the request is gone and a life was added
        LivesFull,  // a gift while the lives are full: nothing changes (the confirm preset 28 says so)
        NotTaken,   // the host could not remove it, it paid before, or it is neither kind
    };
    // The shared dialog's preset saying the lives are full.
    static constexpr int PRESET_LIVES_FULL = 28;
    static constexpr float LIST_WIDTH = 267.f;
    static constexpr float LIST_HEIGHT = 167.f;
    static constexpr float ROW_SPACING = 1.1f;
    // How much of a sender's name a row's message shows, in characters.
    static constexpr std::size_t MESSAGE_CHARACTERS = 255;

    // The touch on a request's row. A gift adds a life only when its request
    // was really removed and its id never paid before.
    static RowAnswer acceptRequest(const FacebookManager::GameRequestRecord& record);

    static InboxView* create();
    bool init();

    void onRequestsReceived() override;
    void ListRequests();
    // The row of one request; it carries a copy of the record.
    engine::Button* createRequestButton(const FacebookManager::GameRequestRecord& record);
    void onButtonPressed(engine::Widget* sender, engine::TouchEventType type);
    // Ignored while the view still opens.
    void hide() override;

    engine::ScrollView* list() const { return m_list; }
    engine::Sprite* loader() const { return m_loader; }

  private:
    engine::Sprite* m_loader = nullptr;
    engine::ScrollView* m_list = nullptr;
};
