/*
 * Swells a slot's picture holder to a scale of 1.5 and swaps the radial sprite on highlight, then
 * reverses both on clearing; a missing holder or piece is skipped without stopping the other
 * change.
 */
#include "game/ui/emotes/EmoteWheelSlot.hpp"

#include "platform/engine/tween/TweenShortcuts.hpp"

namespace SKV::UI {

namespace {
void ScaleHolder(Platform::UI::RectTransform* holder, float scale) {
  if (!holder) return;
  Platform::Tweening::DOScale(holder->transform(), scale, EmoteRadialPiece::ScaleDuration).SetEase(Platform::Tweening::Ease::OutBack);
}
}  // namespace

void EmoteRadialPiece::Highlight() {
  ScaleHolder(EmoteHolder.Get(), HighlightedScale);
  if (Platform::UI::Image* piece = RadialPiece.Get()) piece->SetSprite(HighlightedRadialTexture);
}

void EmoteRadialPiece::ClearHighlight() {
  ScaleHolder(EmoteHolder.Get(), 1.0f);
  if (Platform::UI::Image* piece = RadialPiece.Get()) piece->SetSprite(NonHighlightedRadialTexture);
}

}  // namespace SKV::UI
