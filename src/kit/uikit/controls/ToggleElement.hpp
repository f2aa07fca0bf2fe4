#pragma once
// ToggleElement::Toggle: runs one of two actions by a flag; a missing one is skipped.

#include <functional>

namespace Utilities {

class ToggleElement {
 public:
  static void Toggle(bool show, const std::function<void()>& onShow, const std::function<void()>& onHide) {
    const std::function<void()>& action = show ? onShow : onHide;
    if (action) action();
  }
};

}  // namespace Utilities
