#pragma once

#include "platform/core/Preferences.h"

#include <string_view>

// Every preference key the game reads or writes, below every game folder that uses one. Keys held in
// scene fields (the volume and wardrobe keys) get their text from the scenes, which must match the
// literals here where a key is listed (the menu's two volumes). No other key is used.
namespace PrefKeys {

using engine::PrefKey;

inline constexpr PrefKey<int> TotalScore{"TotalScore", 0};         // points: +200 a won level, +100 an advert
inline constexpr PrefKey<int> GameModesIndex{"GameModesIndex", 0}; // the chosen mode number
inline constexpr PrefKey<int> BullFight{"BullFight", 0};           // current level of each mode's set, 0..N
inline constexpr PrefKey<int> StreetRampage{"StreetRampage", 0};
inline constexpr PrefKey<int> RacingBull{"RacingBull", 0};
inline constexpr PrefKey<int> Rampage{"Rampage", 0};
// Effects volume. The menu's slider and every click sound read 1 before it is written, so a first
// start's clicks are heard at the volume the slider shows.
inline constexpr PrefKey<float> Click{"Click", 1};
inline constexpr PrefKey<float> MusicVolume{"MusicVolume", 1}; // the menu's music slider
inline constexpr PrefKey<float> MaxSpeed{"maxSpeed", 0};       // the bull's top speed, from the wardrobe
inline constexpr PrefKey<float> FlagForce{"f_Force", 0};       // push a flag runner gets from a hit
inline constexpr PrefKey<float> PlayerX{"PlayerX", 0};         // spawned player position, written only
inline constexpr PrefKey<float> PlayerY{"PlayerY", 0};
inline constexpr PrefKey<float> PlayerZ{"PlayerZ", 0};
// The mode unlocks the main menu has already announced, one bit per entry of its mode buttons.
inline constexpr PrefKey<int> UnlocksShown{"UnlocksShown", 0};

// Every key above, for checks that a scene's own keys stay clear of them.
inline constexpr std::string_view kAllNames[] = {
    TotalScore.name, GameModesIndex.name, BullFight.name,   StreetRampage.name, RacingBull.name,
    Rampage.name,    Click.name,          MusicVolume.name, MaxSpeed.name,      FlagForce.name,
    PlayerX.name,    PlayerY.name,        PlayerZ.name,     UnlocksShown.name};

}
