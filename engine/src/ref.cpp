/*
 * Counts references and deletes an object when the last one goes. The autorelease pool puts off
 * one release until it is drained or destroyed.
 */
#include "engine/ref.h"

#include "engine/log.h"
#include "engine/runtime.h"

namespace engine {
namespace {

// A plain count, not a registry: tests compare it before and after to find leaks.
std::size_t g_live = 0;

}  // namespace

Ref::Ref() {
    ++g_live;
}
Ref::~Ref() {
    --g_live;
}

void Ref::retain() {
    ++refs_;
}

void Ref::release() {
    if (refs_ == 0) {
        Log::error("ref", "release() of an object with no references");
        return;
    }
    // Nothing may touch the object after this line, as it may be gone.
    if (--refs_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::add(this);
    return this;
}

std::size_t Ref::liveObjects() {
    return g_live;
}

void AutoreleasePool::add(Ref* obj) {
    Runtime::get("AutoreleasePool").autoreleasePool().queue(obj);
}

void AutoreleasePool::drain() {
    Runtime::get("AutoreleasePool").autoreleasePool().releaseQueued();
}

std::size_t AutoreleasePool::pending() {
    return Runtime::get("AutoreleasePool").autoreleasePool().size();
}

AutoreleasePool::~AutoreleasePool() {
    releaseQueued();
}

void AutoreleasePool::releaseQueued() {
    // Releasing can run destructors that queue more objects. Swapping the batch out keeps the
    // inner loop valid, and the outer one repeats until nothing is left.
    while (!queued_.empty()) {
        std::vector<Ref*> batch;
        batch.swap(queued_);
        for (Ref* r : batch) r->release();
    }
}

}  // namespace engine
