#include "engine/application.h"

#include "engine/log.h"

namespace engine {
namespace {

Application* g_app = nullptr;

// Deletes the held application at process exit.
struct Holder {
    std::unique_ptr<Application> app;
    ~Holder() { app.reset(); }
};

Holder& holder() {
    static Holder h;
    return h;
}

}  // namespace

Application::Application() {
    if (g_app) Log::error("application", "a second application object was created");
    g_app = this;
}

Application::~Application() {
    if (g_app == this) g_app = nullptr;
}

Application* Application::instance() {
    return g_app;
}

void ApplicationHolder::store(Application* app) {
    holder().app.reset(app);
}
Application* ApplicationHolder::get() {
    return holder().app.get();
}
void ApplicationHolder::destroy() {
    holder().app.reset();
}

}  // namespace engine
