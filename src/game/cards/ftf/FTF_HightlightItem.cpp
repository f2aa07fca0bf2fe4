/*
 * Polls in Update until the first-time-flow reward can be claimed, then adds an overriding canvas
 * and a raycaster to its own object; a button press destroys both.
 */
#include "game/cards/ftf/FTF_HightlightItem.hpp"

#include "game/cards/Cards.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace CardCollection {

void FTF_HightlightItem::Start() {
  if (Platform::UI::Button* button = _button.Get()) button->onClick().Add([this] { DisableHighlight(); });
}

void FTF_HightlightItem::Update() {
  if (!_isHighlighted || _itemCurrentlyHighlighted) return;
  if (!Cards::IsAvailable() || !Cards::Instance().IsFirstTimeFlowRewardReadyToClaim()) return;
  HighlightItem();
  // Stays true after DisableHighlight, so Update does not lift the element again while the reward
  // is still unclaimed.
  _itemCurrentlyHighlighted = true;
}

void FTF_HightlightItem::HighlightItem() {
  if (_compactVersion || _overrideCanvas) return;
  auto& canvas = gameObject().AddComponent<Platform::UI::Canvas>();
  canvas.SetOverrideSorting(true);
  canvas.SetSortingOrder(kSortingOrder);
  _overrideCanvas = &canvas;
  _graphicRaycaster = &gameObject().AddComponent<Platform::UI::GraphicRaycaster>();
}

void FTF_HightlightItem::DisableHighlight() {
  if (_compactVersion || !_overrideCanvas) return;
  // The raycaster goes before the canvas, the reverse of the order in which they were added.
  if (Platform::UI::GraphicRaycaster* raycaster = _graphicRaycaster.Get()) Platform::Object::Destroy(*raycaster);
  Platform::Object::Destroy(*_overrideCanvas.Get());
  _graphicRaycaster = nullptr;
  _overrideCanvas = nullptr;
}

}  // namespace CardCollection
