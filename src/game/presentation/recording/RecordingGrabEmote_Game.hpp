#pragma once
// Stands in for the race's emote bubbles over ships until the race presentation lands.

#include "game/presentation/IGrabEmote_Game.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class RecordingGrabEmote_Game final : public Platform::Behaviour, public IGrabEmote_Game {
 public:
  // Numbers: the emote; object: the parent.
  void CreateEmote(EmoteItem::EMOTE emote, Platform::Transform* parent) override {
    calls.Record("CreateEmote", {static_cast<float>(emote)}, {parent});
  }
  PresentationCallLog calls;
};

}  // namespace SKV
