#pragma once
// Gives a canvas its drawing order from the one table (game/core/managers/CanvasSortingTable),
// so that overlays stack the same way everywhere (higher draws on top).

#include "game/core/managers/CanvasSortingTable.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Canvas;
}

namespace SKV {

class CanvasSortingOrder : public Platform::Behaviour {
 public:
  using Type = Managers::CanvasSortingType;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Canvas> m_canvas;  // the one on the same object when not set
  Type m_type = Type::None;

  // -1 for None and for any value the table does not hold.
  static int GetSortingOrder(Type type) { return Managers::CanvasSortingOrderOf(type); }

 protected:
  void Awake() override;
};

}  // namespace SKV
