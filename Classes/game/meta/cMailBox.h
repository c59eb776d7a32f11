#pragma once

// The mailbox store. Its records come with the meta-game.
class cMailBox {
  public:
    static cMailBox* getInstance();
    // Deletes the instance if there is one.
    static void destroyInstance();

  private:
    cMailBox() = default;
    static cMailBox* s_instance;
};
