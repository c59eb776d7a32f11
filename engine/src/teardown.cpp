#include "engine/teardown.h"

#include "engine/anim/armature_data_manager.h"
#include "engine/http_client.h"
#include "engine/ui/timeline_manager.h"

namespace engine {

// The layout and scene readers keep no state between loads, so the timeline
// registry and the animation data are all there is to free.
void destroyEngineReaders() {
    TimelineManager::destroyInstance();
    ArmatureDataManager::destroyInstance();
}

void destroyEngineNetworking() {
    HttpClient::destroyInstance();
}

}  // namespace engine
