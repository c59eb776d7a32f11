#pragma once
// The application object a game derives from. The host's start makes it
// through createApplication() and hands it to the runtime, which owns it and
// calls its hooks on the main thread: launch once, then any alternation of
// background and foreground. The runtime destroys it first when it stops,
// while every engine service is still up.

#include <memory>
#include <string>

namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The one that exists, or null.
    static Application* instance();

    virtual bool launch() = 0;
    virtual void enterBackground() {}
    virtual void enterForeground() {}
    // A table of functions the game offers its host beyond the engine's entry
    // points, by name and version (the host's boundary hands it out as it is);
    // null for a name or version the game does not offer.
    virtual const void* hostInterface(const std::string& name, int version) const {
        (void)name;
        (void)version;
        return nullptr;
    }
};

// The one function a game must define: makes its application object. The
// host's start calls it once per run.
std::unique_ptr<Application> createApplication();

}  // namespace engine
