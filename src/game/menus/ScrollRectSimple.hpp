#pragma once
// The menus' simple scroll view, as far as the interface's popups drive it: lay the view out
// again after its content changed, and jump to a position along its scroll direction.

#include "platform/engine/core/Behaviour.hpp"

namespace SKV {

class ScrollRectSimple : public Platform::Behaviour {
 public:
  // Re-measures the container's direct children and lays the view out again.
  virtual void Refresh() = 0;
  // 0 is the start of the content.
  virtual void ScrollToPosition(float normalizedPosition) = 0;
};

}  // namespace SKV
