#pragma once

// The version check. Its checks come with the social and host services.
class cAutoUpdate {
  public:
    static cAutoUpdate* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

  private:
    cAutoUpdate() = default;
    static cAutoUpdate* s_instance;
};
