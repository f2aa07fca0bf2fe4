#pragma once
// What the game asks of the services layer's overlay screen stack: whether one of its screens
// is open. The stack is one component of the boot scene that implements this; the game finds
// it there.

#include "platform/engine/core/Object.hpp"

namespace Quillarc {

class IScreenManager {
 public:
  virtual ~IScreenManager() = default;

  // The scene's overlay screen stack, or null when there is none.
  static IScreenManager* Instance() { return Platform::Object::FindFirstObjectOfType<IScreenManager>(); }

  virtual bool IsAnyScreenActive() const = 0;
};

}  // namespace Quillarc
