#pragma once
// The shape every lawn actor shares, and the list a level keeps them in.
//
// - Actors never schedule themselves. The level's frame update calls each
//   actor's update() once per frame; timers that the rules count in ticks
//   advance by m_game_speed there, plain-frame timers by 1. Effects run by
//   engine actions count seconds, and some actors wait for their animations.
// - A finished actor says so (isRemoved(), or its pool's own test); it is
//   never taken away by itself or in the middle of a walk over the list. The
//   level's removal pass at the end of the frame takes it off its parent and
//   out of its list.
// - Pooled actors (coins, bullets) are never removed during a level: a
//   finished one stays hidden in the list and is reset whole, as if new, for
//   the next one asked for.
//
// - An actor goes on its parent in the frame it is made: several start their
//   delayed steps when built, and the engine keeps a node whose actions were
//   started off the scene until they have run.
//
// The list retains its actors. Walks go by index and read the size again at
// every step, so an update may append actors; a removal steps back one index.

#include <cstddef>
#include <vector>

#include "engine/ref.h"

template <class T>
class ActorList {
  public:
    void add(T* actor) {
        if (actor) actors_.emplace_back(actor);
    }
    std::size_t size() const { return actors_.size(); }
    bool empty() const { return actors_.empty(); }
    // Null past the end.
    T* at(std::size_t i) const { return i < actors_.size() ? actors_[i].get() : nullptr; }

    // update() on each actor, in order.
    void updateAll() {
        for (std::size_t i = 0; i < actors_.size(); ++i) actors_[i]->update();
    }

    // The removal pass: every actor for which finished(actor) holds leaves its
    // parent (with clean-up) and the list. Returns how many left.
    template <class Finished>
    int removeIf(Finished finished) {
        int removed = 0;
        for (std::size_t i = 0; i < actors_.size(); ++i) {
            T* actor = actors_[i].get();
            if (!finished(actor)) continue;
            if (actor->parent()) actor->removeFromParent();
            actors_.erase(actors_.begin() + static_cast<std::ptrdiff_t>(i));
            --i;
            ++removed;
        }
        return removed;
    }
    int removeFinished() {
        return removeIf([](T* actor) { return actor->isRemoved(); });
    }

    // The first actor for which test(actor) holds, or null: a pool's free one.
    template <class Test>
    T* findFirst(Test test) const {
        for (const engine::RefPtr<T>& actor : actors_)
            if (test(actor.get())) return actor.get();
        return nullptr;
    }
    template <class Test>
    int count(Test test) const {
        int n = 0;
        for (const engine::RefPtr<T>& actor : actors_) n += test(actor.get()) ? 1 : 0;
        return n;
    }

    // Every actor off its parent and out of the list (a level's exit).
    void clear() {
        removeIf([](T*) { return true; });
    }

  private:
    std::vector<engine::RefPtr<T>> actors_;
};
