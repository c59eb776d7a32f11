#include "core/GameApplication.h"
#include "engine/application.h"
#include "engine/glue/application_entry.h"
#include "engine/log.h"

extern "C" void engineCreateApplication() {
    engine::Log::debug("main", "creating the application");
    engine::ApplicationHolder::store((new GameApplication())->asEngineApplication());
}
