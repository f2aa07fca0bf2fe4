#pragma once
// What the player-information popup shows about one player, and what the interface manager
// needs of the popup to show it: the popup itself belongs to the party and friends screens.

#include <string>

#include "game/core/player/PlayerStatsHandler.hpp"

namespace SKV::UI {

struct PlayerInfoPopupData {
  std::string AvatarId;
  std::string CanonicalId;
  std::string DisplayName;
  bool IsFriend = false;
  bool IsLocalPlayer = false;
  bool IsPartyMember = false;
  bool IsBot = false;
  Managers::PlayerStatsHandler::PublicStats Stats;
};

class IPlayerInfoPopup {
 public:
  virtual ~IPlayerInfoPopup() = default;
  virtual void SetData(const PlayerInfoPopupData& data) = 0;
};

}  // namespace SKV::UI
