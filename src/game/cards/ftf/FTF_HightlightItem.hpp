#pragma once
// Lifts an interface element above everything around it, once, while the season pass's
// first-time-flow reward waits to be claimed: a canvas of its own drawn at the first-time
// flow's order and a raycaster so it takes touches there. Pressing its button puts it back.

#include "game/core/managers/CanvasSortingTable.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Canvas.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"

namespace CardCollection {

class FTF_HightlightItem : public Platform::Behaviour {
 public:
  static constexpr int kSortingOrder = SKV::Managers::CanvasSortingOrderOf(SKV::Managers::CanvasSortingType::FirstTimeFlow);

  void Start() override;
  void Update() override;
  void HighlightItem();

  bool ItemCurrentlyHighlighted() const noexcept { return _itemCurrentlyHighlighted; }
  Platform::UI::Canvas* OverrideCanvas() const { return _overrideCanvas.Get(); }

  bool _compactVersion = false;
  Platform::Ref<Platform::UI::Button> _button;
  // Whether this element takes part.
  bool _isHighlighted = false;

 private:
  void DisableHighlight();

  Platform::Ref<Platform::UI::Canvas> _overrideCanvas;
  Platform::Ref<Platform::UI::GraphicRaycaster> _graphicRaycaster;
  bool _itemCurrentlyHighlighted = false;
};

}  // namespace CardCollection
