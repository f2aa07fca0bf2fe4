#pragma once
// What other parts of the game ask of an animated interface button: its click event, raised
// once the press animation has run.

#include "platform/engine/Event.hpp"

namespace SKV {

class IButtonAnimation {
 public:
  virtual ~IButtonAnimation() = default;

  virtual Platform::Event<>& onClick() = 0;
};

}  // namespace SKV
