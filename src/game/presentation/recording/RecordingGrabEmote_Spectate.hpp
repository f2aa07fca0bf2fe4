#pragma once
// Stands in for the spectators' emote bubbles until the race presentation lands.

#include "game/presentation/IGrabEmote_Spectate.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingGrabEmote_Spectate final : public Platform::Behaviour, public IGrabEmote_Spectate {
 public:
  // Numbers: the emote, x, y.
  void CreateEmote(EmoteItem::EMOTE emote, float x, float y) override {
    calls.Record("CreateEmote", {static_cast<float>(emote), x, y});
  }
  PresentationCallLog calls;
};

}  // namespace SKV
