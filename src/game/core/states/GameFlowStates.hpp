#pragma once
// The values of the game flow: the main states and the sub-states of the menus and of a
// race. Value 0 of each is None, which never has a state object.

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV {

AERORIG_ENUM(MainState, std::int32_t, (None, 0), (Menus, 1), (MatchMaking, 2), (Gameplay, 3));

AERORIG_ENUM(EMenusState, std::int32_t, (None, 0), (Hub, 1), (Garage, 2), (Unlock, 3), (LevelSelect, 4));

AERORIG_ENUM(EGameplayState, std::int32_t, (None, 0), (NotStarted, 1), (Ready, 2), (Play, 3), (Placement, 4),
             (Spectate, 5), (LevelComplete, 6), (TutorialNotStarted, 7), (TutorialPlay, 8), (TutorialSpectate, 9));

// The sub-state type of a state that has no sub-states.
AERORIG_ENUM(ENone, std::int32_t, (None, 0));

}  // namespace SKV
