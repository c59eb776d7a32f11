#pragma once
#include <new>
#include <utility>

// Two-phase creation shared by the screens, dialogs and layout classes:
// allocates T without throwing, runs its init(args...) and hands it to
// reference counting; null when the allocation or the initialisation fails.
template <class T, class... Args>
T* createWithInit(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (!object) return nullptr;
    if (!object->init(std::forward<Args>(args)...)) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}
