#pragma once
#include "engine/ref.h"
#include "game/actors/cBullet.h"

namespace engine {
class Sprite;
}

// The level-1 carrot shooter's carrot (bullet type 2). It flies like a pea but
// looks ahead in its lane each frame: a balloon in front makes it rise toward
// the balloon (and then only a flying balloon stops it); a zombie on the
// ground in front keeps it level. It turns toward where it is heading.
class cBulletCactus : public cBullet {
  public:
    static constexpr const char* CARROT_FRAME = "flower/Carrot/Carrot_bullet.png";
    // How far above a cell's centre a balloon flies.
    static constexpr float BALLOON_RISE = 72.f;

    static cBulletCactus* create(int row, int col) { return createKind<cBulletCactus>(row, col); }

    void update() override;
    // The impact shows without the carrot.
    void setState(int state) override;
    void reset(int x, int y, int targetY) override;

    engine::Sprite* getCarrotSprite() const { return m_carrotSprite.get(); }

    // Aimed at a balloon; read by the contact rules.
    bool m_aimAtBalloon = false;

  private:
    friend class cBullet;
    cBulletCactus(int row, int col);

    engine::RefPtr<engine::Sprite> m_carrotSprite;
};
