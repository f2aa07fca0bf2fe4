#pragma once
// EmoteRadialPiece: one slot of the emote wheel (and of the garage's copy of it): the radial
// piece behind the slot, the holder of the emote's picture that swells while the slot is
// highlighted, and the emote it holds (None for an empty slot).

#include <memory>

#include "game/core/player/CosmeticItems.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/Button.hpp"

namespace SKV::UI {

class EmoteRadialPiece final : public Platform::Behaviour {
 public:
  static constexpr float HighlightedScale = 1.5f;
  static constexpr float ScaleDuration = 0.5f;

  Platform::Ref<Platform::UI::Image> RadialPiece;
  Platform::Ref<Platform::UI::RectTransform> EmoteHolder;
  Platform::Ref<Platform::UI::Image> EmoteImg;
  std::shared_ptr<Platform::Sprite> NonHighlightedRadialTexture;
  std::shared_ptr<Platform::Sprite> HighlightedRadialTexture;
  Platform::Ref<Platform::UI::Button> EmoteBtn;
  EmoteItem::EMOTE EmoteType = EmoteItem::EMOTE::None;

  // The holder swells (back ease-out) and the piece lights up; clearing undoes both.
  void Highlight();
  void ClearHighlight();
};

}  // namespace SKV::UI
