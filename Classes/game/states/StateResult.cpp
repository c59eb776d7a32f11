/*
 * Hands construction of the puzzle result overlay to the shared createWithInit helper.
 */
#include "game/states/StateResult.h"

#include "core/createWithInit.h"

StateResult* StateResult::create() {
    return createWithInit<StateResult>();
}
