/*
 * Delivers touches, keys and named events to registered listeners. Each registration is an Entry
 * holding one reference to its listener. While handlers run, dispatching_ is above zero and
 * removal merely marks entries dead; compact() frees them once the count is back to zero, so a
 * handler may remove listeners, itself included, during a dispatch. Touches and keys go through
 * ordered(), which sorts the live listeners, while custom events follow registration order. A
 * touch claimed at Began is kept in active_, and its later phases go straight to those owners.
 */
#include "engine/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/director.h"
#include "engine/log.h"
#include "engine/node.h"
#include "engine/scene.h"

namespace engine {

TouchListener* TouchListener::create() {
    return makeAutoreleased<TouchListener>();
}
KeyListener* KeyListener::create() {
    return makeAutoreleased<KeyListener>();
}

CustomListener* CustomListener::create(const std::string& eventName, std::function<void(CustomEvent&)> fn) {
    auto* l = makeAutoreleased<CustomListener>();
    l->name_ = eventName;
    l->fn_ = std::move(fn);
    return l;
}

EventDispatcher::~EventDispatcher() {
    removeAll();
}

void EventDispatcher::add(Ref* listener, Kind kind, Node* node, int priority) {
    if (!listener) return;
    // Dead entries do not count as duplicates, so a handler can remove a listener and add it again
    // within one dispatch, while the old entry still waits for compact().
    for (Entry* e : entries_) {
        if (e->listener == listener && !e->dead) {
            Log::error("events", "listener added twice; ignored");
            return;
        }
    }
    listener->retain();
    entries_.push_back(new Entry{listener, kind, node, priority, nextOrder_++, false});
    // registered_ lets dispatchTouch() tell whether an owner was removed after it claimed the
    // touch, without searching entries_.
    if (kind == Kind::Touch) static_cast<TouchListener*>(listener)->registered_ = true;
}

void EventDispatcher::addTouchListener(TouchListener* l, Node* node) {
    if (!node) return;
    add(l, Kind::Touch, node, 0);
}
void EventDispatcher::addTouchListener(TouchListener* l, int fixedPriority) {
    if (fixedPriority == 0) {
        Log::error("events", "fixed priority 0 is reserved for node-bound listeners; using 1");
        fixedPriority = 1;
    }
    add(l, Kind::Touch, nullptr, fixedPriority);
}
void EventDispatcher::addKeyListener(KeyListener* l, Node* node) {
    if (!node) return;
    add(l, Kind::Key, node, 0);
}
void EventDispatcher::addKeyListener(KeyListener* l, int fixedPriority) {
    // Zero becomes 1, as for touches, but without a log line.
    add(l, Kind::Key, nullptr, fixedPriority == 0 ? 1 : fixedPriority);
}

CustomListener* EventDispatcher::addCustomListener(const std::string& eventName,
                                                   std::function<void(CustomEvent&)> fn) {
    CustomListener* l = CustomListener::create(eventName, std::move(fn));
    addCustomListener(l);
    return l;
}

void EventDispatcher::addCustomListener(CustomListener* l) {
    add(l, Kind::Custom, nullptr, 1);
}

void EventDispatcher::markUnregistered(Ref* listener, bool isTouch) {
    if (isTouch) static_cast<TouchListener*>(listener)->registered_ = false;
}

// During a dispatch the entry stays in entries_, marked dead, so pointers held by the running loop
// remain valid.
void EventDispatcher::removeListener(Ref* listener) {
    for (Entry* e : entries_) {
        if (e->listener == listener && !e->dead) {
            e->dead = true;
            markUnregistered(e->listener, e->kind == Kind::Touch);
        }
    }
    compact();
}

void EventDispatcher::removeListenersFor(Node* node) {
    if (!node) return;
    for (Entry* e : entries_) {
        if (e->node == node && !e->dead) {
            e->dead = true;
            markUnregistered(e->listener, e->kind == Kind::Touch);
        }
    }
    compact();
}

void EventDispatcher::removeCustomListeners(const std::string& eventName) {
    // No registered_ flag needs clearing here, since custom listeners have none.
    for (Entry* e : entries_)
        if (e->kind == Kind::Custom && static_cast<CustomListener*>(e->listener)->name_ == eventName)
            e->dead = true;
    compact();
}

void EventDispatcher::removeAll() {
    for (Entry* e : entries_) {
        e->dead = true;
        markUnregistered(e->listener, e->kind == Kind::Touch);
    }
    std::vector<ActiveTouch> touches;
    // The touches are moved out first, so active_ is already empty if releasing an owner destroys
    // it and its destructor calls back into the dispatcher.
    touches.swap(active_);
    for (ActiveTouch& t : touches)
        for (TouchListener* l : t.owners) l->release();
    compact();
}

void EventDispatcher::compact() {
    // Any outer dispatch may still hold Entry pointers, so freeing waits for the outermost one,
    // which calls compact() again when it finishes.
    if (dispatching_ > 0) return;
    std::vector<Entry*> dead;
    // The stable partition keeps the live entries in registration order, which dispatchCustom()
    // relies on.
    auto it =
        std::stable_partition(entries_.begin(), entries_.end(), [](const Entry* e) { return !e->dead; });
    dead.assign(it, entries_.end());
    // Dead entries leave entries_ before any release, because a release can run a destructor that
    // changes the list.
    entries_.erase(it, entries_.end());
    for (Entry* e : dead) {
        e->listener->release();
        delete e;
    }
}

// The dead test must come first: a dead entry's node may already be gone. A listener without a
// node skips the node tests. Visibility matters for touches alone, so a key listener on a hidden
// but running node still gets keys.
bool EventDispatcher::isLive(const Entry* e) const {
    if (e->dead) return false;
    if (e->kind == Kind::Touch && !static_cast<TouchListener*>(e->listener)->enabled_) return false;
    if (!e->node) return true;
    if (!e->node->isRunning() || e->node->isPaused()) return false;
    if (e->kind == Kind::Touch && !e->node->isVisibleInTree()) return false;
    return true;
}

namespace {
// Numbers the tree in drawing order: children with negative z, then the node, then the rest. With
// children A at z -1 and B at z 0, A gets 0, the node 1 and B 2. The children must already be
// sorted by z, because the first loop stops at the first one that is not negative.
void drawOrder(Node* n, std::unordered_map<const Node*, std::size_t>& order, std::size_t& next) {
    const auto& kids = n->children();
    std::size_t i = 0;
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) drawOrder(kids[i], order, next);
    order[n] = next++;
    for (; i < kids.size(); ++i) drawOrder(kids[i], order, next);
}
}  // namespace

// Builds a snapshot in calling order: negative priorities, node-bound listeners, then positive
// priorities. Priorities -5, 2 and -1 with one node listener give -5, -1, the node, 2. Being a
// copy, it is unaffected when a handler adds listeners, and those wait for the next event.
std::vector<EventDispatcher::Entry*> EventDispatcher::ordered(Kind kind) {
    std::vector<Entry*> neg, graph, pos;
    for (Entry* e : entries_) {
        if (e->kind != kind || !isLive(e)) continue;
        if (e->node)
            graph.push_back(e);
        else if (e->priority < 0)
            neg.push_back(e);
        else
            pos.push_back(e);
    }
    auto byPriority = [](const Entry* a, const Entry* b) {
        return a->priority != b->priority ? a->priority < b->priority : a->order < b->order;
    };
    std::sort(neg.begin(), neg.end(), byPriority);
    std::sort(pos.begin(), pos.end(), byPriority);
    if (!graph.empty()) {
        std::unordered_map<const Node*, std::size_t> order;
        std::size_t next = 0;
        if (Director* d = Director::existing())
            if (Scene* scene = d->runningScene()) drawOrder(scene, order, next);
        // Nodes outside the running scene have no drawing position, so their listeners are
        // dropped; with no running scene, that means every node-bound one.
        graph.erase(
            std::remove_if(graph.begin(), graph.end(), [&](const Entry* e) { return !order.count(e->node); }),
            graph.end());
        // Front-most (drawn last) first.
        std::sort(graph.begin(), graph.end(), [&](const Entry* a, const Entry* b) {
            std::size_t oa = order[a->node], ob = order[b->node];
            return oa != ob ? oa > ob : a->order < b->order;
        });
    }
    std::vector<Entry*> out;
    out.reserve(neg.size() + graph.size() + pos.size());
    out.insert(out.end(), neg.begin(), neg.end());
    out.insert(out.end(), graph.begin(), graph.end());
    out.insert(out.end(), pos.begin(), pos.end());
    return out;
}

EventDispatcher::ActiveTouch* EventDispatcher::findTouch(int id) {
    for (ActiveTouch& t : active_)
        if (t.touch.id == id) return &t;
    return nullptr;
}

void EventDispatcher::dispatchTouch(TouchPhase phase, int id, Vec2 point) {
    ++dispatching_;
    if (phase == TouchPhase::Began) {
        if (findTouch(id)) {
            // A host that lost an end: finish the old touch before starting again.
            --dispatching_;
            dispatchTouch(TouchPhase::Cancelled, id, point);
            ++dispatching_;
        }
        ActiveTouch at;
        at.touch.id = id;
        at.touch.location = at.touch.previousLocation = at.touch.startLocation = point;
        // Listeners that return true from onBegan become owners, each with an extra reference.
        // Several can share a touch until one that swallows claims it and ends the search.
        for (Entry* e : ordered(Kind::Touch)) {
            if (!isLive(e)) continue;  // an earlier handler may have changed things
            auto* l = static_cast<TouchListener*>(e->listener);
            if (l->onBegan && l->onBegan(at.touch)) {
                l->retain();
                at.owners.push_back(l);
                if (l->swallow_) break;
            }
        }
        // A touch nobody claimed is not recorded, so its later phases find nothing and are
        // ignored.
        if (!at.owners.empty()) active_.push_back(std::move(at));
    } else {
        ActiveTouch* at = findTouch(id);
        if (at) {
            at->touch.previousLocation = at->touch.location;
            at->touch.location = point;
            // Handlers may change active_ and so invalidate the at pointer. The loop below
            // therefore works on copies of the touch and its owners, each owner retained until the
            // loop is done.
            Touch touch = at->touch;
            std::vector<TouchListener*> owners = at->owners;
            for (TouchListener* l : owners) l->retain();
            bool finished = phase == TouchPhase::Ended || phase == TouchPhase::Cancelled;
            if (finished) {
                // Drop it first so a handler that starts a new touch with this id is not confused.
                std::vector<TouchListener*> held;
                held.swap(at->owners);
                active_.erase(active_.begin() + (at - active_.data()));
                for (TouchListener* l : held) l->release();
            }
            for (TouchListener* l : owners) {
                // An earlier handler may have removed this owner; it is still alive through the
                // extra reference but must not be called.
                if (l->registered_) {
                    const auto& fn = phase == TouchPhase::Moved   ? l->onMoved
                                     : phase == TouchPhase::Ended ? l->onEnded
                                                                  : l->onCancelled;
                    if (fn) fn(touch);
                    if (l->swallow_) break;
                }
            }
            for (TouchListener* l : owners) l->release();
        }
    }
    --dispatching_;
    compact();
}

void EventDispatcher::cancelAllTouches() {
    // Each cancel erases from active_, so the ids are copied first and looked up again, in case a
    // handler has already finished one of them.
    std::vector<int> ids;
    for (const ActiveTouch& t : active_) ids.push_back(t.touch.id);
    for (int id : ids) {
        if (ActiveTouch* t = findTouch(id)) dispatchTouch(TouchPhase::Cancelled, id, t->touch.location);
    }
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    ++dispatching_;
    for (Entry* e : ordered(Kind::Key)) {
        // The snapshot can be out of date: an earlier handler may have removed this listener or
        // paused its node.
        if (!isLive(e)) continue;
        auto* l = static_cast<KeyListener*>(e->listener);
        if (l->onKeyPressed) l->onKeyPressed(keyCode);
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    ++dispatching_;
    for (Entry* e : ordered(Kind::Key)) {
        if (!isLive(e)) continue;
        auto* l = static_cast<KeyListener*>(e->listener);
        if (l->onKeyReleased) l->onKeyReleased(keyCode);
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchCustom(const std::string& eventName, void* userData) {
    ++dispatching_;
    CustomEvent ev{eventName, userData};
    // The count is fixed before the loop, so listeners added by a handler miss this event.
    // Indexing is needed because such an addition can reallocate entries_; nothing shrinks it
    // while dispatching_ is above zero.
    const std::size_t n = entries_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Entry* e = entries_[i];
        if (e->dead || e->kind != Kind::Custom) continue;
        auto* l = static_cast<CustomListener*>(e->listener);
        if (l->name_ != eventName || !l->fn_) continue;
        // The function is copied so that it outlives a change to the listener's fn_ made from
        // inside the call.
        auto fn = l->fn_;
        fn(ev);
    }
    --dispatching_;
    compact();
}

}  // namespace engine
