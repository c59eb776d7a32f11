/*
 * Settles one inbox request: an ask is answered with a life, a gift becomes one.
 */
#include "social/InboxView.h"

#include "social/LivesManager.h"

InboxView::RowAnswer InboxView::acceptRequest(const FacebookManager::GameRequestRecord& record) {
    FacebookManager* social = FacebookManager::getInstance();
    if (social->isAskRequest(record))
        return social->AcceptRequest(record) ? RowAnswer::LifeSent : RowAnswer::NotTaken;
    if (!social->isGiftRequest(record)) return RowAnswer::NotTaken;
    LivesManager* lives = LivesManager::getInstance();
    // This comes before TakeGift, which would use up the gift while addLife added nothing.
    if (lives->isMaxLives()) return RowAnswer::LivesFull;
    if (!social->TakeGift(record)) return RowAnswer::NotTaken;
    lives->addLife();
    return RowAnswer::GiftTaken;
}
