#pragma once
// The sound files of the game. A sound id (what playSound takes) is one of the
// SoundId names below and indexes SOUND_LIST; a music id indexes MUSIC_LIST.
// The logo state hands both lists to the sound manager at start-up. Callers
// name a sound by its id here, never by its number.

enum MusicId {
    MUSIC_MENU,   // the menu screens
    MUSIC_LEVEL,  // classic and endless levels, the zombie puzzle
    MUSIC_COUNT
};

enum SoundId {
    SOUND_PLASTIC_HIT,
    SOUND_SHIELD_HIT,
    SOUND_SHIELD_HIT_2,
    SOUND_MONEY,  // the first of the four collect variants, cycled by playSoundMulti
    SOUND_MONEY_2,
    SOUND_MONEY_3,
    SOUND_MONEY_4,
    SOUND_WATER,
    SOUND_CHOMP,  // the first of the five bite variants
    SOUND_CHOMP_2,
    SOUND_CHOMP_3,
    SOUND_CHOMP_4,
    SOUND_CHOMP_5,
    SOUND_LOSE,
    SOUND_WIN,
    SOUND_CLEANER,
    SOUND_GRASS_STEP,
    SOUND_FERTILIZER,
    SOUND_AWOOGA,
    SOUND_ZOMBIE_FALLING,
    SOUND_EXPLOSION,
    SOUND_HUGE_WAVE,
    SOUND_CLICK,
    SOUND_COIN_DROP,  // a coin lands on the lawn; also the win of a level that brings an item
    SOUND_NEW_ITEM,
    SOUND_CHK_CHK,
    SOUND_BULLET_ICE,  // the first of the three slowing-shot variants
    SOUND_BULLET_ICE_2,
    SOUND_BULLET_ICE_3,
    SOUND_COIN_ADD,
    SOUND_GRAVESTONE_BREAK,
    SOUND_BOLT_ZOMBIES,
    SOUND_BOLT_FINGER,
    SOUND_LAWN_MOWER,
    SOUND_POWER_UP,
    SOUND_POWER_ARMOR,
    SOUND_POWER_FROZEN,
    SOUND_POWER_GUN,
    SOUND_SHOOT,
    SOUND_BUNGEE,
    SOUND_HELICOPTER,
    SOUND_LAB_EXCHANGE,
    SOUND_NUCLEAR_BOMB,
    SOUND_UPGRADE,
    SOUND_CARROT_FIRE,
    SOUND_HIT_ROCKET,
    SOUND_COUNT
};

// The collect sounds are played in turn, from SOUND_MONEY, over this many ids.
constexpr int SOUND_MONEY_TURNS = 3;

// The file of each id, indexed by id.
extern const char* const (&MUSIC_LIST)[MUSIC_COUNT];
extern const char* const (&SOUND_LIST)[SOUND_COUNT];
