#pragma once

#include <cstdint>

#include "platform/engine/core/EnumNames.hpp"

namespace SKV::Managers {

// The statistics that can be updated.
AERORIG_ENUM(EPlayerStats, std::int32_t, (Collisions, 0), (Boosts, 1), (Distance, 2), (Speed, 3), (Grind, 4),
             (Wins, 5), (Tokens, 6), (Placement, 7), (Rank, 8), (GamesPlayed, 9), (GamesPlayedInParty, 10),
             (CompletedRaces, 11));

}  // namespace SKV::Managers
