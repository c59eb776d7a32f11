#include "core/SoundTables.h"

const char* const MUSIC_LIST[MUSIC_COUNT] = {
    "sounds/MUSIC_BG.wav",
    "sounds/day.wav",
};

const char* const SOUND_LIST[SOUND_COUNT] = {
    "sounds/plastichit2.wav",          // 0
    "sounds/shieldhit.wav",            // 1
    "sounds/shieldhit2.wav",           // 2
    "sounds/SFX_MONEY.wav",            // 3
    "sounds/SFX_MONEY2.wav",           // 4
    "sounds/SFX_MONEY3.wav",           // 5
    "sounds/SFX_MONEY4.wav",           // 6
    "sounds/SFX_WATER.wav",            // 7
    "sounds/chomp.wav",                // 8
    "sounds/chomp2.wav",               // 9
    "sounds/chomp3.wav",               // 10
    "sounds/chomp4.wav",               // 11
    "sounds/chomp5.wav",               // 12
    "sounds/losemusic.wav",            // 13
    "sounds/winmusic.wav",             // 14
    "sounds/sound_cleaner.wav",        // 15
    "sounds/grassstep.wav",            // 16
    "sounds/fertilizer.wav",           // 17
    "sounds/awooga.wav",               // 18
    "sounds/zombie_falling_1.wav",     // 19
    "sounds/explosion.wav",            // 20
    "sounds/hugewave.wav",             // 21
    "sounds/TouchSound.wav",           // 22
    "sounds/coin.wav",                 // 23
    "sounds/sfx_newitem.wav",          // 24
    "sounds/sfx_chkchk.wav",           // 25
    "sounds/sfx_bullet_ice.wav",       // 26
    "sounds/sfx_bullet_ice2.wav",      // 27
    "sounds/sfx_bullet_ice3.wav",      // 28
    "sounds/sfxCoin.wav",              // 29
    "sounds/sfxGravestone_Break.wav",  // 30
    "sounds/sfxBolt_Zombies.wav",      // 31
    "sounds/sfxBolt_Finger.wav",       // 32
    "sounds/sfxLawnMower.wav",         // 33
    "sounds/sfxPowerUp.wav",           // 34
    "sounds/sfxPower_Armor.wav",       // 35
    "sounds/sfxPower_Frozen.wav",      // 36
    "sounds/sfxPower_Gun.wav",         // 37
    "sounds/SFX_Shoot.wav",            // 38
    "sounds/sfxBungee.wav",            // 39
    "sounds/sfxHelicopter.wav",        // 40
    "sounds/sfxLab_exchange.wav",      // 41
    "sounds/sfxNuclearBomb.wav",       // 42
    "sounds/sfxUpgrade.wav",           // 43
    "sounds/sfxCarrotFire.wav",        // 44
    "sounds/sfxHit_Rocket.wav",        // 45
};
