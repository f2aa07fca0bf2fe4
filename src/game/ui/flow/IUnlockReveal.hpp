#pragma once
// What the unlock state asks of the reveal's scene and screen, which the garage's side builds
// above the interface: the state makes both from their templates and finds them by these.

#include <functional>
#include <memory>

#include "game/core/player/CosmeticItems.hpp"

namespace SKV::UI {

class IUnlockAnimation {
 public:
  virtual ~IUnlockAnimation() = default;
  virtual void Setup(std::shared_ptr<const UnlockItemBase> item) = 0;
  // Plays the reveal once; `onComplete` runs at its end.
  virtual void Play(std::function<void()> onComplete) = 0;
  virtual void Teardown() = 0;
};

class IUnlockScreen {
 public:
  virtual ~IUnlockScreen() = default;
  virtual void SetItemUnlocked(std::shared_ptr<const UnlockItemBase> item) = 0;
};

}  // namespace SKV::UI
