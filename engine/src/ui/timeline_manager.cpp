/*
 * Keeps a registry of layout roots with their timelines, and starts, stops and queries runs of
 * them. An entry is identified by root and bare file name; calls without a root use the newest
 * entry of that name. playOn wraps a timeline in a TimelineAction, records it in the entry's
 * running map and runs it on the root, with complete called at its end. Entries hold the root as a
 * plain pointer, so forgetRoot must drop them when the widget dies. Stopping can destroy widgets
 * and come back into this code, so actions leave the maps before they are stopped.
 */
#include "engine/ui/timeline_manager.h"

#include <algorithm>

#include "engine/action.h"
#include "engine/log.h"
#include "engine/runtime.h"
#include "engine/ui/widget.h"
#include "timeline_action.h"

namespace engine {
namespace {

void complete(const std::shared_ptr<Widget* const>& handle, const TimelineCompletion& done) {
    Widget* root = *handle;
    // If the root has died meanwhile, neither the action nor the function of the completion runs.
    if (!root) return;
    RefPtr<Widget> keep(root);
    if (Action* a = done.action()) {
        RefPtr<Action> hold(a);
        // An instant action is carried out right here, so its effect is in place before the
        // function below is called. Any other action is only started, and the function does not
        // wait for it.
        if (dynamic_cast<InstantAction*>(a)) {
            a->startWithTarget(root);
            a->step(0.f);
            a->stop();
        } else {
            root->run(a);
        }
    }
    if (done.function()) {
        std::function<void()> fn = done.function();
        fn();
    }
}

}  // namespace

TimelineManager& TimelineManager::instance() {
    return Runtime::get("TimelineManager").timelines();
}

TimelineManager::~TimelineManager() {
    stopAll();
}

std::string TimelineManager::keyFor(const std::string& fileName) {
    // "ui/menu/Main.json" becomes "Main.json", so files of the same name in different directories
    // share one key. Only '/' counts as a separator.
    std::size_t slash = fileName.find_last_of('/');
    return slash == std::string::npos ? fileName : fileName.substr(slash + 1);
}

void TimelineManager::registerLayout(const std::string& fileName, Widget* root, TimelineList timelines) {
    if (!root) return;
    const std::string key = keyFor(fileName);
    // Registering the same root and file again replaces the timelines in place, so a pair has at
    // most one entry and keeps its position in the order latest() searches. All runs on the root
    // end first, including those of its other files.
    if (Registration* reg = find(root, key)) {
        stopAll(root);
        reg->timelines = std::move(timelines);
        return;
    }
    auto reg = std::make_unique<Registration>();
    reg->file = key;
    reg->root = root;
    reg->timelines = std::move(timelines);
    registrations_.push_back(std::move(reg));
}

void TimelineManager::forgetRoot(Widget* root) {
    // A widget that outlives the runtime has no registration left to end.
    Runtime* runtime = Runtime::current();
    if (!runtime) return;
    auto& regs = runtime->timelines().registrations_;
    // Take them out first: releasing the running actions may destroy more widgets.
    std::vector<std::unique_ptr<Registration>> gone;
    for (auto it = regs.begin(); it != regs.end();) {
        if ((*it)->root == root) {
            // The entry is destroyed only when `gone` goes out of scope, after the loop. A nested
            // call to forgetRoot therefore finds the vector whole and no iterator in use.
            gone.push_back(std::move(*it));
            it = regs.erase(it);
        } else {
            ++it;
        }
    }
}

TimelineManager::Registration* TimelineManager::find(Widget* root, const std::string& fileName) const {
    const std::string key = keyFor(fileName);
    for (const auto& r : registrations_)
        if (r->root == root && r->file == key) return r.get();
    return nullptr;
}

TimelineManager::Registration* TimelineManager::latest(const std::string& fileName) const {
    const std::string key = keyFor(fileName);
    // New entries are appended, so searching from the back finds the newest one first.
    for (auto it = registrations_.rbegin(); it != registrations_.rend(); ++it)
        if ((*it)->file == key) return it->get();
    return nullptr;
}

bool TimelineManager::runningNow(const Registration* reg, const std::string& timeline) {
    if (!reg) return false;
    auto it = reg->running.find(timeline);
    // Being in the map does not mean running: a run that reaches its end is not taken out, so the
    // action's own state is checked as well.
    if (it == reg->running.end()) return false;
    const Action* a = it->second.get();
    return a && !a->isDone() && a->target();
}

bool TimelineManager::playOn(Registration* reg, const std::string& timeline, TimelineCompletion done) {
    // On both failures, no entry or no timeline of that name, the method returns before touching a
    // run in progress.
    if (!reg) return false;
    std::shared_ptr<const Timeline> found;
    for (const auto& t : reg->timelines)
        if (t->name() == timeline) {
            found = t;
            break;
        }
    if (!found) {
        Log::debug("timeline", "%s has no timeline \"%s\"; nothing plays", reg->file.c_str(),
                   timeline.c_str());
        return false;
    }
    // Stopping the old run may drop the last other reference to the root.
    RefPtr<Widget> root(reg->root);
    // An entry has at most one run per timeline, so playing it again ends the old run and starts
    // over at frame 0. `reg` stays valid meanwhile, because the held root cannot reach its
    // destructor and forgetRoot.
    auto it = reg->running.find(timeline);
    if (it != reg->running.end()) {
        // Erasing the entry drops the map's reference, so this one keeps the action alive until it
        // is stopped.
        RefPtr<Action> old = it->second;
        reg->running.erase(it);
        if (Node* target = old->target()) target->stopAction(old.get());
    }
    // The callback captures the handle instead of a counted reference, so an action kept in the
    // map does not keep its root alive. complete finds null there once the widget is gone.
    std::shared_ptr<Widget* const> handle = root->weakHandle();
    auto* action = makeAutoreleased<TimelineAction>(found, [handle, done]() { complete(handle, done); });
    reg->running[timeline] = RefPtr<Action>(action);
    root->run(action);
    return true;
}

bool TimelineManager::play(Widget* root, const std::string& fileName, const std::string& timeline,
                           TimelineCompletion done) {
    return playOn(find(root, fileName), timeline, std::move(done));
}

bool TimelineManager::play(const std::string& fileName, const std::string& timeline,
                           TimelineCompletion done) {
    return playOn(latest(fileName), timeline, std::move(done));
}

namespace {
// Being a template lets this free function work on the manager's nested Registration type without
// naming it.
template <class Reg>
void stopOne(Reg* reg, const std::string& timeline) {
    if (!reg) return;
    auto it = reg->running.find(timeline);
    if (it == reg->running.end()) return;
    // Holds the root so that stopping its action cannot destroy it halfway through.
    RefPtr<Widget> keepRoot(reg->root);
    RefPtr<Action> a = it->second;
    reg->running.erase(it);
    if (Node* target = a->target()) target->stopAction(a.get());
}
}  // namespace

void TimelineManager::stop(Widget* root, const std::string& fileName, const std::string& timeline) {
    stopOne(find(root, fileName), timeline);
}

void TimelineManager::stop(const std::string& fileName, const std::string& timeline) {
    stopOne(latest(fileName), timeline);
}

bool TimelineManager::isPlaying(Widget* root, const std::string& fileName,
                                const std::string& timeline) const {
    return runningNow(find(root, fileName), timeline);
}

bool TimelineManager::isPlaying(const std::string& fileName, const std::string& timeline) const {
    return runningNow(latest(fileName), timeline);
}

bool TimelineManager::hasTimeline(Widget* root, const std::string& fileName,
                                  const std::string& timeline) const {
    const Registration* reg = find(root, fileName);
    if (!reg) return false;
    return std::any_of(reg->timelines.begin(), reg->timelines.end(),
                       [&](const auto& t) { return t->name() == timeline; });
}

bool TimelineManager::hasTimeline(const std::string& fileName, const std::string& timeline) const {
    const Registration* reg = latest(fileName);
    // A root and file pair has one entry, so the lookup by root arrives at this same registration.
    return reg && hasTimeline(reg->root, reg->file, timeline);
}

void TimelineManager::stopAll(Widget* root) {
    // Collect first: stopping can destroy widgets, which unregister themselves.
    std::vector<RefPtr<Action>> all;
    for (const auto& r : registrations_) {
        if (r->root != root) continue;
        for (auto& entry : r->running) all.push_back(entry.second);
        r->running.clear();
    }
    // Stopping one action may already have detached a later one, so the target is checked for
    // each.
    for (auto& a : all)
        if (Node* target = a->target()) target->stopAction(a.get());
}

void TimelineManager::stopAll() {
    std::vector<RefPtr<Action>> all;
    for (const auto& r : registrations_) {
        for (auto& entry : r->running) all.push_back(entry.second);
        r->running.clear();
    }
    for (auto& a : all)
        if (Node* target = a->target()) target->stopAction(a.get());
}

std::size_t TimelineManager::instanceCount(const std::string& fileName) const {
    const std::string key = keyFor(fileName);
    // Each root has at most one entry per key, so this counts the distinct roots that carry the
    // layout.
    return static_cast<std::size_t>(std::count_if(registrations_.begin(), registrations_.end(),
                                                  [&](const auto& r) { return r->file == key; }));
}

Widget* TimelineManager::latestRoot(const std::string& fileName) const {
    const Registration* reg = latest(fileName);
    // The pointer is borrowed; a caller that keeps it must take its own reference.
    return reg ? reg->root : nullptr;
}

}  // namespace engine
