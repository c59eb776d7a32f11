#pragma once
#include <new>
#include <utility>

#include "engine/ref.h"

namespace createDetail {

// Allocates T without throwing (members without an initialiser start zeroed),
// runs init(object) and hands the object to reference counting.
template <class T, class Init>
T* allocateAndInit(Init&& init) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!init(*object)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace createDetail

// Two-phase creation shared by the screens, dialogs, layout classes, nodes and
// actions of the game: allocation, construction, init(args...), then reference
// counting; null when the allocation or the initialisation fails. A class with
// a private constructor befriends createDetail::allocateAndInit.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    return createDetail::allocateAndInit<T>(
        [&](T& object) { return object.init(std::forward<Args>(args)...); });
}

// The same for a class whose initialisation has another name (an action's
// initWithDuration).
template <class T, class... Params, class... Args>
T* createWithInit(bool (T::*init)(Params...), Args&&... args) {
    return createDetail::allocateAndInit<T>(
        [&](T& object) { return (object.*init)(std::forward<Args>(args)...); });
}

// Keeps object alive to the end of the frame: one more reference, handed to the
// autorelease pool. For an object that may lose its last owner while one of its
// own functions still runs (a dialog that takes itself off its parent).
inline void keepUntilFrameEnd(engine::Ref* object) {
    if (!object) return;
    object->retain();
    object->autorelease();
}

// Lets go of held's reference at the end of the frame rather than at once.
template <class T>
void releaseAtFrameEnd(engine::RefPtr<T>& held) {
    keepUntilFrameEnd(held.get());
    held.reset();
}
