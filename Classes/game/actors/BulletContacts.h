#pragma once
// What the plant bullets do to a zombie they meet. The level's zombie pass
// (and the puzzle's) calls applyBulletContacts for each zombie that is not
// dying or removed, after the zombie's own step; the order of the bullet list
// decides which bullet hits first.
//
//   missile, in the one frame it lands   hurts the zombie when it is in the
//                                        missile's lane within one column of it
//   any other bullet not flying           nothing
//   frozen ball, boosted, boost running   pushes the zombie along (it stands
//                                        30 px ahead of the ball); the first
//                                        such contact halves the ball's speed
//   frozen ball, boosted, boost run out   ends its flight and slows the 3 x 3
//                                        cells around the zombie (deep slow)
//   carrot aimed at a balloon             stopped only by a flying balloon
//   carrot not aimed at a balloon         stopped by anything but a flying balloon
//   any other flying bullet               ends its flight and hits with its damage
//
// A bullet that ended its flight on one zombie is no longer flying for the
// next; a zombie killed by one bullet takes no more.
//
// Grave stones stop every flying bullet of their lane strictly between their
// x - 30 and x, and take its damage.

#include "game/actors/ActorList.h"
#include "game/actors/cZombie.h"

class cBullet;
class cGraveStone;

// Every bullet of m_list_plant_bullets against the zombie; `zombies` is the
// list the boosted frozen ball's area slow reaches.
void applyBulletContacts(cZombie* zombie, ActorList<cZombie>& zombies);
// One bullet against the zombie.
void applyBulletContact(cBullet* bullet, cZombie* zombie, ActorList<cZombie>& zombies);

// Every flying bullet of m_list_plant_bullets against the grave stone.
void applyBulletContacts(cGraveStone* stone);
