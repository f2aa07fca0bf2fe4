/*
 * Draws the state that garage tiles share and places owned tiles ahead of locked ones among their
 * siblings. Derived tiles supply the item and may override the colours, which InitOption and
 * CheckLocked call virtually. SetSelected and SetInteraction both write the border, so the later
 * call decides its sprite.
 */
#include "game/ui/garage/GarageOptionUI.hpp"

namespace SKV::UI {

void GarageOptionUI::InitOption() {
  SetBackgroundColours();
  CheckLocked();
}

void GarageOptionUI::CheckLocked() {
  Platform::UI::Image* picture = render.Get();
  if (IsUnlocked()) {
    if (picture) picture->SetMaterial(nullptr);
    SetBackgroundColours();
    return;
  }
  if (picture) picture->SetMaterial(m_lockedMaterial);
  Platform::Transform* parent = transform().parent();
  if (!parent) return;
  // The tile moves while the loop runs, and the siblings it passes slide one place forward, so the
  // next position is still the next unseen tile. In [this, owned, locked, owned] it goes to 1 and
  // then to 3, giving [owned, locked, owned, this].
  for (int position = transform().GetSiblingIndex(); position < parent->childCount(); ++position) {
    const auto* sibling = parent->GetChild(position).GetComponent<GarageOptionUI>();
    if (sibling && sibling != this && sibling->IsUnlocked()) transform().SetSiblingIndex(position);
  }
}

void GarageOptionUI::MoveToLastUnlockedIndex() {
  Platform::Transform* parent = transform().parent();
  if (!parent) return;
  for (int position = 0; position < parent->childCount(); ++position) {
    const auto* sibling = parent->GetChild(position).GetComponent<GarageOptionUI>();
    if (sibling && sibling != this && !sibling->IsUnlocked()) {
      // Taking the place of the first locked tile pushes that one back: from the end of [owned,
      // locked, this] the tile lands at 1.
      transform().SetSiblingIndex(position);
      return;
    }
  }
  transform().SetAsLastSibling();
}

void GarageOptionUI::SetSelected(bool selected) {
  isSelected = selected;
  if (Platform::UI::Image* tick = tickImage.Get()) tick->SetEnabled(selected);
  if (Platform::UI::Image* border = borderImage.Get()) {
    const auto& sprite = selected ? highlightedSprite : defaultSprite;
    if (border->sprite() != sprite) border->SetSprite(sprite);
  }
}

void GarageOptionUI::SetInteraction(bool interacting) {
  std::shared_ptr<Platform::Sprite> sprite;
  if (!IsUnlocked()) {
    sprite = lockedSprite;
  } else {
    sprite = defaultSprite;
    if (isSelected) {
      sprite = selectedSprite;
      // The tick is only switched on here; SetSelected is what switches it off.
      if (Platform::UI::Image* tick = tickImage.Get()) tick->SetEnabled(true);
    }
    if (interacting) sprite = highlightedSprite;
  }
  if (Platform::UI::Image* border = borderImage.Get(); border && border->sprite() != sprite) border->SetSprite(sprite);
}

void GarageOptionUI::SetBackgroundColours() { Paint(m_lockedColorPrimary, m_lockedColorAccent); }

void GarageOptionUI::Paint(Platform::Color primary, Platform::Color accent) {
  if (Platform::UI::Image* image = backgroundImage.Get()) image->SetColor(primary);
  if (Platform::UI::Image* image = backgroundVignette.Get()) image->SetColor(accent);
}

}  // namespace SKV::UI
