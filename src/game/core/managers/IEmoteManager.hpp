#pragma once
// What the networked race asks of the emote manager: an emote arrived from a racer.

#include <string>

#include "game/core/player/CosmeticItems.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::Managers {

class IEmoteManager {
 public:
  virtual ~IEmoteManager() = default;
  // Tells the emote manager's listeners (the emote feed) that the racer sent the emote.
  virtual void DisplayEmote(EmoteItem::EMOTE emote, const std::string& playerName, NetworkedShip* ship) = 0;
};

}  // namespace SKV::Managers
