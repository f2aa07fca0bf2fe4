#pragma once
// The race's emote bubbles over ships.

#include "game/core/player/CosmeticItems.hpp"

namespace Platform {
class Transform;
}

namespace SKV {

class IGrabEmote_Game {
 public:
  virtual ~IGrabEmote_Game() = default;

  // The scene's display, or null.
  static IGrabEmote_Game* Find();

  // Shows the emote in a bubble over the parent (a racer's ship).
  virtual void CreateEmote(EmoteItem::EMOTE emote, Platform::Transform* parent) = 0;
};

}  // namespace SKV
