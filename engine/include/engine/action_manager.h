#pragma once
// Runs the actions of every node. Targets are stepped in the order they first
// got an action, and each target's actions in the order they were started, so
// a run is the same every time. Actions and targets may be added or removed
// from inside a step.

#include <cstddef>
#include <unordered_map>
#include <vector>

namespace engine {

class Action;
class Node;

class ActionManager {
  public:
    ActionManager() = default;
    ~ActionManager();
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    void add(Action* action, Node* target, bool paused);
    void remove(Action* action);
    void removeByTag(int tag, Node* target);
    void removeAll(Node* target);
    Action* byTag(int tag, const Node* target) const;
    std::size_t count(const Node* target) const;
    void setPaused(Node* target, bool paused);

    void update(float dt);
    void clear();

  private:
    struct Entry {
        Node* target = nullptr;
        std::vector<Action*> actions;
        bool paused = false;
        bool dead = false;
    };
    Entry* find(const Node* target) const;
    void compact();

    std::vector<Entry*> entries_;
    std::unordered_map<const Node*, Entry*> index_;
    bool updating_ = false;
    bool dirty_ = false;  // something was removed since the last compact
};

}  // namespace engine
