#pragma once
// The zombies' constant balance tables, indexed by zombie type 0..7 (the one
// statement of them for the whole game), and the few fixed amounts the
// zombies' rules are built on.

constexpr int NUM_ZOMBIE_TYPES = 8;

enum ZombieType {
    ZOMBIE_NORMAL = 0,
    ZOMBIE_BUCKET = 1,          // bucket helmet
    ZOMBIE_POT = 2,             // pot helmet
    ZOMBIE_TOMBSTONE = 3,       // carries a tombstone as a shield
    ZOMBIE_HOPPING = 4,         // hops over plants instead of eating them
    ZOMBIE_BALLOON = 5,         // flies until its balloon is popped
    ZOMBIE_BUNGEE = 6,          // comes down and steals a plant
    ZOMBIE_BUNGEE_DROPPER = 7,  // comes down and sets a normal zombie on the lawn
};

constexpr bool isZombieType(int type) {
    return type >= 0 && type < NUM_ZOMBIE_TYPES;
}

// The body skeleton of each type (ANIM_LIST ids): "animZombie", "animZombie2",
// "animZombie_Balloon", "animZombie_Bungee".
constexpr int ZOMBIE_ANIM[NUM_ZOMBIE_TYPES] = {0, 0, 0, 0, 1, 23, 24, 24};

// Starting health; what levelUp (zombie level 2) and smellUp (level 3) add.
constexpr int HEALTH_ZOMBIE[NUM_ZOMBIE_TYPES] = {200, 560, 1300, 1300, 2000, 320, 400, 400};
constexpr int HEALTH_ZOMBIE_UP1[NUM_ZOMBIE_TYPES] = {300, 840, 1950, 1950, 3000, 480, 450, 450};
constexpr int HEALTH_ZOMBIE_UP2[NUM_ZOMBIE_TYPES] = {100, 280, 650, 650, 1000, 160, 50, 50};

// Pixels a tick while the walk animation is in its stepping part.
constexpr float ZOMBIE_SPEED[NUM_ZOMBIE_TYPES] = {1.105f, 1.105f, 1.105f, 1.105f,
                                                  0.65f,  1.105f, 1.105f, 1.105f};
// The speed the walk animations were drawn at: their speed scale is
// ZOMBIE_SPEED / ZOMBIE_SPEED_NORMAL times the game speed.
constexpr float ZOMBIE_SPEED_NORMAL[NUM_ZOMBIE_TYPES] = {0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f, 0.9f};
// A flying balloon's speed.
constexpr float ZOMBIE_SPEED_FLY = 0.26f;

// One bite; its integer part goes into the damage inbox.
constexpr float ZOMBIE_DAME[NUM_ZOMBIE_TYPES] = {100.f, 100.f, 100.f, 100.f, 100.f, 100.f, 0.f, 0.f};

// The coin a money-carrying zombie leaves; an endless level's continue price
// is its sum over the level's zombies; the puzzle indexes it by plant type.
constexpr int COIN_FROM_ZOMBIE[NUM_ZOMBIE_TYPES] = {1, 3, 5, 7, 15, 3, 3, 3};

// [0]: below it the head drops; [1]: below it the arm drops. The rest is not read.
constexpr int HEALTH_DROP_ZOMBIE[5] = {20, 100, 150, 200, 250};
// By zombie type 0..4: below [2] the shield shows its first damage look, below
// [1] its second, below [0] it is lost.
constexpr int HEALTH_DROP_SHIELD[5][3] = {
    {0, 0, 0}, {200, 350, 500}, {200, 550, 1000}, {200, 550, 1000}, {300, 650, 1000}};

// The damage of an explosion, by its strength: 0 the tomato bomb's, 1 the upgraded one's.
constexpr int DAME_BOOM[2] = {1800, 3500};

// The endless mode's coins, by type (and zombie level 1..3 for the first).
constexpr int COIN_FROM_ZOMBIE_ENDLESS_DEFAULT[NUM_ZOMBIE_TYPES][3] = {
    {1, 2, 3}, {2, 3, 4}, {3, 4, 5}, {4, 5, 6}, {5, 6, 7}, {2, 3, 4}, {1, 2, 3}, {1, 2, 3}};
constexpr int COIN_FROM_ZOMBIE_ENDLESS[NUM_ZOMBIE_TYPES] = {1, 2, 2, 3, 4, 3, 1, 1};
constexpr int PERCENT_COIN_MORE_ENDLESS[NUM_ZOMBIE_TYPES] = {10, 10, 10, 10, 10, 10, 10, 10};
