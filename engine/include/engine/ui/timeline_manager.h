#pragma once
// Plays the timelines of loaded layouts by (layout file name, timeline name).
//
// Every load of a layout is its own instance, registered under the file's
// name (the last part of its path, e.g. "dlgLose.ExportJson") and its root
// widget; the registration ends by itself when the root is destroyed. Calls
// that give a root act on that instance alone, so two dialogs made from one
// layout never drive each other; calls without one act on the instance loaded
// last that is still alive.
//
// Playing a timeline the layout lacks does nothing and never completes.
// Playing one that is already playing on that instance starts it again (its
// old completion is dropped). Several timelines of one instance run at once.
// A completion may play timelines, even the one that just ended.
//
// Timelines run as actions on the root widget: they advance with the
// director's ticks while the root is in the running scene and not paused, and
// removing the root with clean-up stops them without completing.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/ref.h"
#include "engine/ui/timeline.h"
#include "engine/ui/timeline_completion.h"

namespace engine {

class Action;
class Widget;

class TimelineManager {
  public:
    // The running runtime's.
    static TimelineManager& instance();

    TimelineManager() = default;
    // Stops every running timeline; none completes.
    ~TimelineManager();
    TimelineManager(const TimelineManager&) = delete;
    TimelineManager& operator=(const TimelineManager&) = delete;

    // The reader registers each instance it loads. A root registered again
    // gets the new timelines.
    void registerLayout(const std::string& fileName, Widget* root, TimelineList timelines);
    // Called by a widget's destructor; harmless for widgets never registered.
    static void forgetRoot(Widget* root);

    // On the instance whose root is `root`. False when that instance or timeline is unknown.
    bool play(Widget* root, const std::string& fileName, const std::string& timeline,
              TimelineCompletion done = nullptr);
    void stop(Widget* root, const std::string& fileName, const std::string& timeline);
    bool isPlaying(Widget* root, const std::string& fileName, const std::string& timeline) const;
    bool hasTimeline(Widget* root, const std::string& fileName, const std::string& timeline) const;

    // On the newest live instance of the file.
    bool play(const std::string& fileName, const std::string& timeline, TimelineCompletion done = nullptr);
    void stop(const std::string& fileName, const std::string& timeline);
    bool isPlaying(const std::string& fileName, const std::string& timeline) const;
    bool hasTimeline(const std::string& fileName, const std::string& timeline) const;

    // Stops every running timeline of every instance (none completes); used
    // when a screen exits. Registrations stay: layouts already loaded for the
    // next screen keep their timelines.
    void stopAll();
    // Stops the running timelines of one instance.
    void stopAll(Widget* root);

    std::size_t instanceCount(const std::string& fileName) const;
    // The newest live instance's root, or null.
    Widget* latestRoot(const std::string& fileName) const;

    // "publish/dlgLose.ExportJson" -> "dlgLose.ExportJson".
    static std::string keyFor(const std::string& fileName);

  private:
    struct Registration {
        std::string file;
        Widget* root;
        TimelineList timelines;
        std::map<std::string, RefPtr<Action>> running;
    };

    Registration* find(Widget* root, const std::string& fileName) const;
    Registration* latest(const std::string& fileName) const;
    bool playOn(Registration* reg, const std::string& timeline, TimelineCompletion done);
    static bool runningNow(const Registration* reg, const std::string& timeline);

    std::vector<std::unique_ptr<Registration>> registrations_;  // oldest first
};

}  // namespace engine
