#pragma once
// The application object a game derives from. The host creates it once
// through the game's creation entry, then calls the hooks on the main thread:
// configureContext before the view exists, launch once, then any alternation
// of background and foreground.

#include <memory>

namespace engine {

class Application {
  public:
    Application();
    virtual ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    static Application* instance();

    virtual void configureContext() {}
    virtual bool launch() = 0;
    virtual void enterBackground() {}
    virtual void enterForeground() {}
};

// The process-wide owner of the application object. Storing an object deletes
// the one held before; the holder deletes its object at process exit.
class ApplicationHolder {
  public:
    static void store(Application* app);
    static Application* get();
    static void destroy();
};

}  // namespace engine
