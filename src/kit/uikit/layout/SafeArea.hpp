#pragma once
// SafeArea: watches the screen's safe area (the part no notch, rounded corner or gesture bar
// covers) and announces each change to the whole program. One per program is enough: every
// instance announces the same change.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Rect.hpp"

namespace Tessarine::UIKit {

class SafeArea : public Platform::Behaviour {
 public:
  // Shared by every instance and every listener; raised with the new safe area in pixels.
  static Platform::Event<Platform::Rect>& OnSafeAreaChanged();

 protected:
  void Awake() override;
  void Update() override;

 private:
  Platform::Rect m_safeArea;
};

}  // namespace Tessarine::UIKit
