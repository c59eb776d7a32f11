#include "game/actors/BoardServices.h"

namespace {
BoardServices* s_current = nullptr;
}  // namespace

BoardServices* BoardServices::current() {
    return s_current;
}

BoardServices::~BoardServices() {
    leaveBoard();
}

void BoardServices::becomeCurrentBoard() {
    s_current = this;
}

void BoardServices::leaveBoard() {
    if (s_current == this) s_current = nullptr;
}
