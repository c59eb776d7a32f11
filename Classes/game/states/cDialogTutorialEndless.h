#pragma once

// The endless-mode tutorial dialog. It comes with level play.
class cDialogTutorialEndless {
  public:
    static cDialogTutorialEndless* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

  private:
    cDialogTutorialEndless() = default;
    static cDialogTutorialEndless* s_instance;
};
