#include "engine/application.h"

#include "engine/log.h"

namespace engine {
namespace {

// Not an owner (the runtime is): the object registers itself so the game can
// find it, from its constructor to its destructor.
Application* g_app = nullptr;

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

}  // namespace engine
