#pragma once

// The pre-level loadout dialog. It comes with level play.
class cDialogEquip {
  public:
    static cDialogEquip* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

  private:
    cDialogEquip() = default;
    static cDialogEquip* s_instance;
};
