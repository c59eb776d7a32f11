#pragma once
#include <vector>

#include "game/actors/cZombie.h"

// A bone of the common zombie's skeleton and the display it shows.
struct BoneDisplay {
    const char* bone;
    int display;
};

// How a helmet kind dresses the common skeleton, and how its helmet wears.
struct HelmetLook {
    int hat;  // the "Hat" display: the helmet
    std::vector<BoneDisplay> costume;
    bool hidesMask;  // the helmet covers the mask bone "mash"
    int hatStage1, hatStage2;
    std::vector<BoneDisplay> stage1, stage2;  // the costume's worn looks
    const char* flyingHelmet;                 // the sprite frame knocked off
};
extern const HelmetLook BUCKET_LOOK;
extern const HelmetLook POT_LOOK;

// Dresses the zombie's body (the common skeleton) in the look: the helmet on
// "Hat", which becomes the shield bone, the costume, the mask hidden under a pot.
void putOnHelmet(cZombie& zombie, const HelmetLook& look);
// Shows each bone's display.
void dressBones(cZombie& zombie, const std::vector<BoneDisplay>& costume);

// The zombies that wear a helmet (the bucket and the pot kinds): the helmet
// shows two damage looks and flies off below the thresholds of
// HEALTH_DROP_SHIELD, one stage a hit at most; while it is on, a hit clangs.
class cZombieHelmet : public cZombie {
  public:
    void createArmature(bool isFlag) override;
    bool getHit(int damage, int kind) override;
    void setState(int state) override;
    void dropShield() override;
    void changeShield(int stage) override;

  protected:
    using cZombie::cZombie;
    virtual const HelmetLook& look() const = 0;
    int movementFor(int state) const override;
};
