#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

// Where a player is in the game, as friends see it.
AERORIG_ENUM(EFriendGameState, std::int32_t, (None, 0), (MainMenu, 1), (InMatch, 2), (InLobby, 3), (Away, 4),
             (Offline, 5), (InQueue, 6), (GameStart, 7), (GameEnd, 8), (Customize, 9), (Spectating, 10),
             (InTutorial, 11), (Initializing, 12));

}  // namespace SKV::Managers
