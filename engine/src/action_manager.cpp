/*
 * Steps each node's running actions once per update(). A node with actions has one Entry, kept in
 * entries_ in stepping order and found through index_; the entry holds a reference to its node,
 * and each filled slot holds one to its action. Removal during an update only empties slots or
 * marks entries dead, and compact() frees them once the walk is over, so a callback may add or
 * remove actions at will.
 */
#include "engine/action_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/node.h"

namespace engine {

ActionManager::~ActionManager() {
    clear();
}

ActionManager::Entry* ActionManager::find(const Node* target) const {
    auto it = index_.find(target);
    return it == index_.end() ? nullptr : it->second;
}

void ActionManager::add(Action* action, Node* target, bool paused) {
    if (!action || !target) return;
    // Running an action that is already running restarts it where it is: a
    // second slot would step it twice a frame. On another node it moves there.
    if (Node* current = action->target()) {
        // Having a target does not prove the action has a slot here: an ease starts its inner
        // action on the node directly. Such an action falls through and gets a slot of its own.
        Entry* old = find(current);
        if (old && std::find(old->actions.begin(), old->actions.end(), action) != old->actions.end()) {
            if (current == target) {
                action->stop();
                action->startWithTarget(target);
                return;
            }
            // remove() gives up the slot's reference, which may be the last one. It also clears
            // the target, so the nested add() goes straight to the append below.
            action->retain();
            remove(action);
            add(action, target, paused);
            action->release();
            return;
        }
    }
    Entry* e = find(target);
    if (!e) {
        e = new Entry;
        e->target = target;
        // The paused argument counts only for a new entry; a node that already has one keeps its
        // current state.
        e->paused = paused;
        target->retain();
        entries_.push_back(e);
        index_[target] = e;
    }
    action->retain();
    e->actions.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::remove(Action* action) {
    if (!action) return;
    Entry* e = action->target() ? find(action->target()) : nullptr;
    if (!e) return;
    for (Action*& a : e->actions) {
        if (a == action) {
            // Emptied, not erased: update() may be walking this list by index, and erasing would
            // shift the later actions under it.
            a = nullptr;
            dirty_ = true;
            action->stop();
            action->release();
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeByTag(int tag, Node* target) {
    Entry* e = find(target);
    if (!e) return;
    for (Action*& a : e->actions) {
        if (a && a->tag() == tag) {
            // The reference a names the slot itself, so the pointer is copied before the slot is
            // emptied. Every action with the tag goes, while byTag() returns just the first.
            Action* victim = a;
            a = nullptr;
            dirty_ = true;
            victim->stop();
            victim->release();
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAll(Node* target) {
    Entry* e = find(target);
    if (!e) return;
    // Unlinked at once, so an action added to this node before compact() runs gets a fresh entry
    // instead of joining the dead one.
    index_.erase(target);
    e->dead = true;
    dirty_ = true;
    std::vector<Action*> actions;
    // Taken out whole, since releasing an action can run destructors that call back in and change
    // the list.
    actions.swap(e->actions);
    for (Action* a : actions) {
        if (!a) continue;
        a->stop();
        a->release();
    }
    if (!updating_) compact();
}

Action* ActionManager::byTag(int tag, const Node* target) const {
    Entry* e = find(target);
    if (!e) return nullptr;
    for (Action* a : e->actions)
        if (a && a->tag() == tag) return a;
    return nullptr;
}

std::size_t ActionManager::count(const Node* target) const {
    Entry* e = find(target);
    if (!e) return 0;
    return static_cast<std::size_t>(
        std::count_if(e->actions.begin(), e->actions.end(), [](Action* a) { return a; }));
}

void ActionManager::setPaused(Node* target, bool paused) {
    // A node without an entry has nothing to pause, and the request is not remembered.
    if (Entry* e = find(target)) e->paused = paused;
}

void ActionManager::update(float dt) {
    updating_ = true;
    // Targets that get their first action during this update wait for the next frame.
    const std::size_t targets = entries_.size();
    for (std::size_t i = 0; i < targets; ++i) {
        Entry* e = entries_[i];
        if (e->dead || e->paused) continue;
        // Actions started during this step run from the next frame.
        const std::size_t n = e->actions.size();
        // Indexed and rechecked on each turn because a step may grow or empty the list, or pause
        // or kill the entry.
        for (std::size_t j = 0; j < n && !e->dead && !e->paused; ++j) {
            Action* a = e->actions[j];
            if (!a) continue;
            // The step may remove this very action; the extra reference keeps it alive for
            // isDone().
            a->retain();
            a->step(dt);
            // If the step already removed the action, its slot reference is gone, so it must not
            // be stopped and released a second time.
            if (a->isDone() && !e->dead && j < e->actions.size() && e->actions[j] == a) {
                e->actions[j] = nullptr;
                dirty_ = true;
                a->stop();
                a->release();
            }
            a->release();
        }
    }
    updating_ = false;
    compact();
}

void ActionManager::compact() {
    // Most frames remove nothing; skip the rebuild then.
    if (!dirty_) return;
    dirty_ = false;
    std::vector<Entry*> keep;
    keep.reserve(entries_.size());
    std::vector<Entry*> drop;
    for (Entry* e : entries_) {
        e->actions.erase(std::remove(e->actions.begin(), e->actions.end(), nullptr), e->actions.end());
        if (e->dead || e->actions.empty())
            drop.push_back(e);
        else
            keep.push_back(e);
    }
    entries_.swap(keep);
    // Releasing targets can destroy nodes, whose destructors call back into us.
    for (Entry* e : drop) {
        // A dead entry left the index in removeAll(), and its node may have a new entry by now;
        // erasing by node would lose that one.
        if (!e->dead) index_.erase(e->target);
        Node* t = e->target;
        delete e;
        t->release();
    }
}

void ActionManager::clear() {
    std::vector<Entry*> all;
    // Both containers are emptied first, so destructors that call back during the releases find no
    // entries.
    all.swap(entries_);
    index_.clear();
    for (Entry* e : all) {
        for (Action* a : e->actions)
            if (a) {
                a->stop();
                a->release();
            }
        Node* t = e->target;
        delete e;
        t->release();
    }
}

}  // namespace engine
