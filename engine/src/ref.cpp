#include "engine/ref.h"

#include <atomic>
#include <vector>

#include "engine/log.h"

namespace engine {
namespace {

std::size_t g_live = 0;

std::vector<Ref*>& pool() {
    static std::vector<Ref*> p;
    return p;
}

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
    pool().push_back(obj);
}

void AutoreleasePool::drain() {
    // Releasing may free objects whose destructors autorelease more; loop until empty.
    while (!pool().empty()) {
        std::vector<Ref*> batch;
        batch.swap(pool());
        for (Ref* r : batch) r->release();
    }
}

std::size_t AutoreleasePool::pending() {
    return pool().size();
}

}  // namespace engine
