#pragma once
// The boot scene's party: the listener on the back-end's socket and the party system beside
// it, made once per device before the game root so the party manager finds them.

#include "game/party/PartySystemConfig.hpp"

namespace Tessarine::Party {

class PartySystem;

// The boot scene's configuration: parties of three that are closed, so that whoever names a
// party only asks its leader to be let in.
PartySystemConfig BootScenePartyConfig();

PartySystem& CreateBootSceneParty(PartySystemConfig config = BootScenePartyConfig());

}  // namespace Tessarine::Party
