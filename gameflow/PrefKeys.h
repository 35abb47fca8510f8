#pragma once

#include <string_view>

// Every preference key the game reads or writes. Keys held in scene fields (the volume and
// wardrobe keys) get their text from the scenes, which must match the literals here where a key is
// listed (the menu's two volumes); no other key is used.
namespace PrefKeys {

enum class Kind { Int, Float };

struct Key {
    std::string_view name;
    Kind kind;
    float whenMissing; // what a read gives before anything was written
};

inline constexpr Key TotalScore{"TotalScore", Kind::Int, 0}; // points: +200 a won level, +100 an advert
inline constexpr Key GameModesIndex{"GameModesIndex", Kind::Int, 0}; // the chosen mode number
inline constexpr Key BullFight{"BullFight", Kind::Int, 0};           // current level of each mode's set, 0..N
inline constexpr Key StreetRampage{"StreetRampage", Kind::Int, 0};
inline constexpr Key RacingBull{"RacingBull", Kind::Int, 0};
inline constexpr Key Rampage{"Rampage", Kind::Int, 0};
// Effects volume. The menu's slider and every click sound read 1 before it is written, so a first
// start's clicks are heard at the volume the slider shows.
inline constexpr Key Click{"Click", Kind::Float, 1};
inline constexpr Key MusicVolume{"MusicVolume", Kind::Float, 1}; // the menu's music slider
inline constexpr Key MaxSpeed{"maxSpeed", Kind::Float, 0};       // the bull's top speed, from the wardrobe
inline constexpr Key FlagForce{"f_Force", Kind::Float, 0};       // push a flag runner gets from a hit
inline constexpr Key PlayerX{"PlayerX", Kind::Float, 0};         // spawned player position, written only
inline constexpr Key PlayerY{"PlayerY", Kind::Float, 0};
inline constexpr Key PlayerZ{"PlayerZ", Kind::Float, 0};

inline constexpr Key kAll[] = {TotalScore, GameModesIndex, BullFight,   StreetRampage, RacingBull,
                               Rampage,    Click,          MusicVolume, MaxSpeed,      FlagForce,
                               PlayerX,    PlayerY,        PlayerZ};

}
