#pragma once
// The pack opening's scene as the editor would lay it out: a camera looking down +z at the
// pack, three cut targets side by side across the pack's top, the parent the cards rise
// from, the three deck pictures they may gather in and the inspector. Far below the world, so the sequence's
// rays meet nothing else.

#include "game/cards/unlock/CardsUI_UnlockAnimation.hpp"
#include "platform/engine/core/Transform.hpp"

namespace CardCollection {

struct CardDisplayTemplate {
  static constexpr float kDepthBelowWorld = -10000.0f;
  static constexpr float kPackDistance = 8.0f;
  // The deck's own cards are as large as the pack's.
  static constexpr float kDeckCardScale = 0.7f;

  // The sequence, inactive until the panel starts it.
  static CardsUI_UnlockAnimation* Build(Platform::Transform& parent);
};

}  // namespace CardCollection
