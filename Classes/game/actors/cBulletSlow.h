#pragma once
#include "game/actors/cBullet.h"

// The frozen gun's slowing ball (bullet type 1). A boosted one (boost()) is
// twice the size and, while its boost runs, pushes the first zombie it meets
// along at half its speed; the boost runs out BOOST_FRAMES frames of game
// speed after that first contact, and the ball then slows the cells around
// the zombie (BulletContacts.h).
class cBulletSlow : public cBullet {
  public:
    static constexpr int BOOST_FRAMES = 60;
    static constexpr float BOOST_SCALE = 2.f;

    static cBulletSlow* create(int row, int col) { return createKind<cBulletSlow>(row, col); }

    void update() override;
    void boost() override;
    void reset(int x, int y, int targetY) override;
    // Boosted, and the boost has not run out.
    bool isBoosting() const { return m_isBoosted && m_boostTimer > 0; }

    // A boosted ball has touched its first zombie (the contact rules set it).
    bool m_hasHit = false;

  private:
    friend class cBullet;
    cBulletSlow(int row, int col);
};
