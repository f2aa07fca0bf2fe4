#pragma once
// A bot's emotes: it may answer the emotes of other racers.

#include "game/core/player/CosmeticItems.hpp"

namespace SKV {

class NetworkedShip;

class IBotEmoteLogic {
 public:
  virtual ~IBotEmoteLogic() = default;

  virtual void OtherPlayerEmoted(EmoteItem::EMOTE emote, NetworkedShip* player) = 0;
};

}  // namespace SKV
