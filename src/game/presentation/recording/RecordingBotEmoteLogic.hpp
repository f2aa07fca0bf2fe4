#pragma once
// Stands in for a bot's emote logic until the race presentation lands.

#include "game/presentation/IBotEmoteLogic.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingBotEmoteLogic final : public Platform::Behaviour, public IBotEmoteLogic {
 public:
  // Numbers: the emote; object: the racer that emoted.
  void OtherPlayerEmoted(EmoteItem::EMOTE emote, NetworkedShip* player) override {
    calls.Record("OtherPlayerEmoted", {static_cast<float>(emote)}, {player});
  }
  PresentationCallLog calls;
};

}  // namespace SKV
