#pragma once

#include "platform/engine/core/Component.hpp"
#include "platform/engine/tween/Sequence.hpp"

namespace SKV::UI {

class UIElementUtilities {
 public:
  // A paused sequence that survives its completion (so it can be restarted any number of
  // times) and dies with the owner's object.
  static Platform::Tweening::Sequence CreateManualSequence(Platform::Component& owner);
};

}  // namespace SKV::UI
