#pragma once
// Watches the screen's safe area and announces each change, in the frame after it happened.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Rect.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"

namespace Quillarc::UI {

class SafeArea : public Platform::Behaviour {
 public:
  // Subscribing is safe from any thread; raised on the main thread.
  static Framework::LockFreeEvent<Platform::Rect>& OnSafeAreaChanged();

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Rect m_safeArea;
};

}  // namespace Quillarc::UI
