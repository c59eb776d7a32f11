#pragma once

// The wave schedule of a level. Loading and stepping come with the zombies and waves.
class cWaveManagement {
public:
    static cWaveManagement* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

private:
    cWaveManagement() = default;
    static cWaveManagement* s_instance;
};
