#include "app/LawnApplication.h"
#include "engine/application.h"
#include "engine/log.h"

std::unique_ptr<engine::Application> engine::createApplication() {
    engine::Log::debug("main", "creating the application");
    return std::unique_ptr<engine::Application>((new LawnApplication())->asEngineApplication());
}
