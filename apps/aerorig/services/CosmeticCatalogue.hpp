#pragma once
// The game's cosmetic catalogue as its designers made it: every pilot, ship, trail and emote
// with its rarity, how it is obtained and its services inventory id, the rarity colours and
// the avatars. The defaults (PELLOW, AERORIG, YELLOW, RobotWellPlayed) and a few others are
// always owned; the rest come from the inventory.

#include "game/core/root/ManagerConfigs.hpp"

namespace Aerorig {

SKV::CosmeticConfig MakeCosmeticCatalogue();

}  // namespace Aerorig
