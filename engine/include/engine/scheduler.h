#pragma once
// Per-frame updates and timed callbacks of nodes. Each frame runs every
// frame-update in priority order (ties in order of registration), then the
// timed callbacks in order of registration. Something scheduled during a frame
// first runs on the next one. Targets are retained while their callback runs,
// so a callback may remove its own node.

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace engine {

class Node;

class Scheduler {
  public:
    using Callback = std::function<void(float)>;

    Scheduler() = default;
    ~Scheduler();
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    void scheduleFrameUpdate(Node* target, int priority, bool paused);
    void unscheduleFrameUpdate(Node* target);
    bool hasFrameUpdate(const Node* target) const;

    void schedule(Node* target, const std::string& key, Callback fn, float interval, int repeat, float delay,
                  bool paused);
    void unschedule(Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAll(Node* target);
    void setPaused(Node* target, bool paused);

    void update(float dt);
    void clear();

  private:
    struct FrameEntry {
        Node* target;
        int priority;
        unsigned long order;
        bool paused;
        bool dead;
    };
    struct Timer {
        Node* target;
        std::string key;
        Callback fn;
        double interval;
        double delay;
        int repeatsLeft;  // -1: forever
        double elapsed;
        bool waitingDelay;
        bool paused;
        bool dead;
        bool fresh;  // added this frame
    };

    void compact();

    std::vector<FrameEntry> frame_;
    bool frameNeedsSort_ = false;
    std::vector<Timer*> timers_;
    unsigned long nextOrder_ = 0;
    bool updating_ = false;
};

}  // namespace engine
