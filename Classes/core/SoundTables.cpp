/*
 * Builds, at compile time, the two arrays that give the file path for a music or sound id. The
 * tables pair ids with paths in any order; coversEveryIdOnce checks them, byId puts each path at
 * its id's index, and the public lists refer to the results. A lookup is a plain array index, so
 * the id must be from 0 to below the list's count.
 */
#include "core/SoundTables.h"

#include <cstddef>

namespace {

struct SoundFile {
    int id;
    const char* path;
};

constexpr SoundFile kMusicFiles[] = {
    {MUSIC_MENU, "sounds/MUSIC_BG.wav"},
    {MUSIC_LEVEL, "sounds/day.wav"},
};

// A new sound id needs a row here, or the build stops at the check below.
constexpr SoundFile kSoundFiles[] = {
    {SOUND_PLASTIC_HIT, "sounds/plastichit2.wav"},
    {SOUND_SHIELD_HIT, "sounds/shieldhit.wav"},
    {SOUND_SHIELD_HIT_2, "sounds/shieldhit2.wav"},
    {SOUND_MONEY, "sounds/SFX_MONEY.wav"},
    {SOUND_MONEY_2, "sounds/SFX_MONEY2.wav"},
    {SOUND_MONEY_3, "sounds/SFX_MONEY3.wav"},
    {SOUND_MONEY_4, "sounds/SFX_MONEY4.wav"},
    {SOUND_WATER, "sounds/SFX_WATER.wav"},
    {SOUND_CHOMP, "sounds/chomp.wav"},
    {SOUND_CHOMP_2, "sounds/chomp2.wav"},
    {SOUND_CHOMP_3, "sounds/chomp3.wav"},
    {SOUND_CHOMP_4, "sounds/chomp4.wav"},
    {SOUND_CHOMP_5, "sounds/chomp5.wav"},
    {SOUND_LOSE, "sounds/losemusic.wav"},
    {SOUND_WIN, "sounds/winmusic.wav"},
    {SOUND_CLEANER, "sounds/sound_cleaner.wav"},
    {SOUND_GRASS_STEP, "sounds/grassstep.wav"},
    {SOUND_FERTILIZER, "sounds/fertilizer.wav"},
    {SOUND_AWOOGA, "sounds/awooga.wav"},
    {SOUND_ZOMBIE_FALLING, "sounds/zombie_falling_1.wav"},
    {SOUND_EXPLOSION, "sounds/explosion.wav"},
    {SOUND_HUGE_WAVE, "sounds/hugewave.wav"},
    {SOUND_CLICK, "sounds/TouchSound.wav"},
    {SOUND_COIN_DROP, "sounds/coin.wav"},
    {SOUND_NEW_ITEM, "sounds/sfx_newitem.wav"},
    {SOUND_CHK_CHK, "sounds/sfx_chkchk.wav"},
    {SOUND_BULLET_ICE, "sounds/sfx_bullet_ice.wav"},
    {SOUND_BULLET_ICE_2, "sounds/sfx_bullet_ice2.wav"},
    {SOUND_BULLET_ICE_3, "sounds/sfx_bullet_ice3.wav"},
    {SOUND_COIN_ADD, "sounds/sfxCoin.wav"},
    {SOUND_GRAVESTONE_BREAK, "sounds/sfxGravestone_Break.wav"},
    {SOUND_BOLT_ZOMBIES, "sounds/sfxBolt_Zombies.wav"},
    {SOUND_BOLT_FINGER, "sounds/sfxBolt_Finger.wav"},
    {SOUND_LAWN_MOWER, "sounds/sfxLawnMower.wav"},
    {SOUND_POWER_UP, "sounds/sfxPowerUp.wav"},
    {SOUND_POWER_ARMOR, "sounds/sfxPower_Armor.wav"},
    {SOUND_POWER_FROZEN, "sounds/sfxPower_Frozen.wav"},
    {SOUND_POWER_GUN, "sounds/sfxPower_Gun.wav"},
    {SOUND_SHOOT, "sounds/SFX_Shoot.wav"},
    {SOUND_BUNGEE, "sounds/sfxBungee.wav"},
    {SOUND_HELICOPTER, "sounds/sfxHelicopter.wav"},
    {SOUND_LAB_EXCHANGE, "sounds/sfxLab_exchange.wav"},
    {SOUND_NUCLEAR_BOMB, "sounds/sfxNuclearBomb.wav"},
    {SOUND_UPGRADE, "sounds/sfxUpgrade.wav"},
    {SOUND_CARROT_FIRE, "sounds/sfxCarrotFire.wav"},
    {SOUND_HIT_ROCKET, "sounds/sfxHit_Rocket.wav"},
};

// The paths placed by their ids, so a row's position in the table above
// never decides which id plays it.
template <std::size_t N>
struct PathList {
    // Starting from null gives every slot a value, which byId needs to build the list in a
    // constant expression. After a passed check no slot stays null.
    const char* paths[N] = {};
};

template <std::size_t N, std::size_t R>
constexpr PathList<N> byId(const SoundFile (&rows)[R]) {
    // Relies on ids being unique and below N: a repeated id would overwrite the earlier path, and
    // a gap would leave a null.
    PathList<N> list;
    for (const SoundFile& row : rows) list.paths[row.id] = row.path;
    return list;
}

// Every id has exactly one file.
template <std::size_t N, std::size_t R>
constexpr bool coversEveryIdOnce(const SoundFile (&rows)[R]) {
    // Fewer rows than ids would leave one without a file, and more would repeat one. With equal
    // counts, ruling out repeats and bad ids proves that every id is covered.
    if (R != N) return false;
    int seen[N] = {};
    for (const SoundFile& row : rows) {
        // The range tests come first so that seen is not indexed outside its bounds. The increment
        // yields the old count: 0 passes on the first row with an id, 1 fails on a second.
        if (row.id < 0 || row.id >= static_cast<int>(N) || seen[row.id]++) return false;
    }
    return true;
}

// Turns a missing, repeated or out-of-range id into a build error instead of a wrong sound in
// play.
static_assert(coversEveryIdOnce<MUSIC_COUNT>(kMusicFiles), "one music file per music id");
static_assert(coversEveryIdOnce<SOUND_COUNT>(kSoundFiles), "one sound file per sound id");

constexpr PathList<MUSIC_COUNT> kMusicPaths = byId<MUSIC_COUNT>(kMusicFiles);
constexpr PathList<SOUND_COUNT> kSoundPaths = byId<SOUND_COUNT>(kSoundFiles);

}  // namespace

// References to the arrays, not pointers, so the element count stays part of the type and nothing
// is copied.
const char* const (&MUSIC_LIST)[MUSIC_COUNT] = kMusicPaths.paths;
const char* const (&SOUND_LIST)[SOUND_COUNT] = kSoundPaths.paths;
