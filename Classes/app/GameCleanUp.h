#pragma once

// Releases the game's own singletons and loaded data (the engine's services
// belong to the runtime, which stops after the application is gone). Safe to
// run again, and with singletons that were never made.
void cleanGameApplication();
