#pragma once
// The spectators' emote bubbles, shown at a screen position.

#include "game/menus/CosmeticItems.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

class IGrabEmote_Spectate {
 public:
  virtual ~IGrabEmote_Spectate() = default;

  // The scene's display, or null.
  static IGrabEmote_Spectate* Find();

  virtual void CreateEmote(EmoteItem::EMOTE emote, float x, float y) = 0;

  // Where new bubbles appear, set by the screens.
  Platform::Vector2 EmoteUIPosition;
};

}  // namespace SKV
