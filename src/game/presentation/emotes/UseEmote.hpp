#pragma once
// Where a chosen emote goes, by the game-flow sub-state: from the race to every device as the
// local ship's game emote; from spectating as a bubble on this screen at once and to every
// device as a spectate emote; from any other state nowhere. The send sound plays in every case.

#include "game/core/player/CosmeticItems.hpp"

namespace SKV {

class UseEmote {
 public:
  static void UseEmoteInState(EmoteItem::EMOTE emote);
  static void UseEmoteInGameState(EmoteItem::EMOTE emote);
  static void UseEmoteInSpectatorState(EmoteItem::EMOTE emote);
};

}  // namespace SKV
