#pragma once
// The boot scene's party: the listener on the back-end's socket and the party system beside
// it, made once per device before the game root so the party manager finds them.

#include "game/party/PartySystemConfig.hpp"

namespace Tessarine::Party {

class PartySystem;

PartySystem& CreateBootSceneParty(PartySystemConfig config = {});

}  // namespace Tessarine::Party
