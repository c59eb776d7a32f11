#pragma once
// Intrusive reference counting. An object starts with one reference owned by
// whoever created it; autorelease() hands that reference to the pool, which
// releases it when the frame ends. Containers (a parent's children, running
// actions, the director's scene) retain what they hold.

#include <cstddef>
#include <utility>
#include <vector>

namespace engine {

class Ref {
  public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain();
    void release();
    // Queues one release for the end of the frame; returns this for chaining.
    Ref* autorelease();
    unsigned referenceCount() const { return refs_; }

    // Total number of live Ref objects; tests use it to find leaks.
    static std::size_t liveObjects();

  protected:
    Ref();
    virtual ~Ref();

  private:
    unsigned refs_ = 1;
};

// Releases everything queued by autorelease(). The runtime owns it; the
// director drains it once per frame.
class AutoreleasePool {
  public:
    // On the running runtime's pool.
    static void add(Ref* obj);
    static void drain();
    static std::size_t pending();

    AutoreleasePool() = default;
    // Releases what is still queued.
    ~AutoreleasePool();
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void queue(Ref* obj) { queued_.push_back(obj); }
    // Releasing may free objects whose destructors queue more: runs until empty.
    void releaseQueued();
    std::size_t size() const { return queued_.size(); }

  private:
    std::vector<Ref*> queued_;
};

// A retaining smart pointer for code that keeps a Ref outside the scene graph.
template <class T>
class RefPtr {
  public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) {
        if (p_) p_->retain();
    }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() {
        if (p_) p_->release();
    }
    RefPtr& operator=(RefPtr o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

  private:
    T* p_ = nullptr;
};

// new T(args...) handed to the autorelease pool: the common way to create a node.
template <class T, class... Args>
T* makeAutoreleased(Args&&... args) {
    T* obj = new T(std::forward<Args>(args)...);
    obj->autorelease();
    return obj;
}

}  // namespace engine
