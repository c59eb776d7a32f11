#pragma once
// The sound files of the game. A sound id (what playSound takes) is an index
// into SOUND_LIST, a music id an index into MUSIC_LIST. The logo state hands
// both tables to the sound manager at start-up.

constexpr int MUSIC_COUNT = 2;
constexpr int SOUND_COUNT = 46;

// 0 the menu music, 1 the level music.
extern const char* const MUSIC_LIST[MUSIC_COUNT];
extern const char* const SOUND_LIST[SOUND_COUNT];

// The ids that many callers name.
constexpr int MUSIC_MENU = 0;
constexpr int MUSIC_LEVEL = 1;
constexpr int SOUND_LOSE = 13;
constexpr int SOUND_WIN = 14;
constexpr int SOUND_CLICK = 22;
constexpr int SOUND_COIN_DROP = 23;

// --- the lawn objects' sounds ---------------------------------------------------------
constexpr int SOUND_GRAVE_HIT = 0;
constexpr int SOUND_PICKUP = 3;  // first of the pick-up variants, played in turn
constexpr int SOUND_PICKUP_TURNS = 3;
constexpr int SOUND_CAR_START = 15;
constexpr int SOUND_COIN_ADDED = 29;
constexpr int SOUND_GRAVE_BREAK = 30;
constexpr int SOUND_CAR_ARRIVE = 33;
