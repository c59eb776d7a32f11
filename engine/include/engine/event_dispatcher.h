#pragma once
// Input and custom events.
//
// Touch listeners are one-by-one: a listener whose onBegan returns true owns
// that touch and receives its moved/ended/cancelled; a swallowing owner stops
// the touch from reaching listeners after it. Order: fixed priorities below
// zero (lowest first), then listeners bound to nodes, front-most node first
// (the reverse of drawing order), then fixed priorities above zero. A node's
// listener is skipped while the node is not running, is paused, or it or an
// ancestor is invisible.
//
// Key listeners all hear every key, in the same order. Custom events reach
// their listeners in the order they were added.

#include <functional>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/touch.h"

namespace engine {

class Node;

class TouchListener : public Ref {
  public:
    static TouchListener* create();

    std::function<bool(Touch&)> onBegan;
    std::function<void(Touch&)> onMoved;
    std::function<void(Touch&)> onEnded;
    std::function<void(Touch&)> onCancelled;

    bool swallowsTouches() const { return swallow_; }
    void setSwallowTouches(bool on) { swallow_ = on; }
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool on) { enabled_ = on; }

  private:
    friend class EventDispatcher;
    bool swallow_ = false;
    bool enabled_ = true;
    bool registered_ = false;
};

// Key codes used by the engine's hosts.
enum KeyCode : int { kKeyBack = 6, kKeyMenu = 15, kKeyEnter = 35 };

class KeyListener : public Ref {
  public:
    static KeyListener* create();
    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;
};

struct CustomEvent {
    std::string name;
    void* userData = nullptr;
};

class CustomListener : public Ref {
  public:
    static CustomListener* create(const std::string& eventName, std::function<void(CustomEvent&)> fn);
    const std::string& eventName() const { return name_; }

  private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(CustomEvent&)> fn_;
};

class EventDispatcher {
  public:
    EventDispatcher() = default;
    ~EventDispatcher();
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Listeners bound to a node live until removed or until the node is destroyed.
    void addTouchListener(TouchListener* listener, Node* node);
    void addTouchListener(TouchListener* listener, int fixedPriority);
    void addKeyListener(KeyListener* listener, Node* node);
    void addKeyListener(KeyListener* listener, int fixedPriority);
    CustomListener* addCustomListener(const std::string& eventName, std::function<void(CustomEvent&)> fn);
    void addCustomListener(CustomListener* listener);

    void removeListener(Ref* listener);
    void removeListenersFor(Node* node);
    void removeCustomListeners(const std::string& eventName);
    void removeAll();

    void dispatchTouch(TouchPhase phase, int id, Vec2 designPoint);
    // Ends every active touch as cancelled (e.g. when the app goes to the background).
    void cancelAllTouches();
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);
    void dispatchCustom(const std::string& eventName, void* userData = nullptr);

    std::size_t activeTouchCount() const { return active_.size(); }

  private:
    enum class Kind { Touch, Key, Custom };
    struct Entry {
        Ref* listener;
        Kind kind;
        Node* node;  // null for fixed priority
        int priority;
        unsigned long order;
        bool dead;
    };
    struct ActiveTouch {
        Touch touch;
        std::vector<TouchListener*> owners;  // retained
    };

    void add(Ref* listener, Kind kind, Node* node, int priority);
    std::vector<Entry*> ordered(Kind kind);
    bool isLive(const Entry* e) const;
    void compact();
    static void markUnregistered(Ref* listener, bool isTouch);
    ActiveTouch* findTouch(int id);

    std::vector<Entry*> entries_;
    std::vector<ActiveTouch> active_;
    unsigned long nextOrder_ = 0;
    int dispatching_ = 0;
};

}  // namespace engine
