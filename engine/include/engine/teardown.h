#pragma once
// Destroys the engine's process-wide registries at application exit. Each is
// safe to call when the registry was never created, and more than once.

namespace engine {

// UI timelines, the layout reader and its caches, the scene reader and the
// skeletal-animation data.
void destroyEngineReaders();
// The HTTP client (and any pending requests).
void destroyEngineNetworking();

}  // namespace engine
