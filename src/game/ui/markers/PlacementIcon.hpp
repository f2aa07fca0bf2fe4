#pragma once
// A text on another racer's ship that fades in while that racer holds the given place and
// is well ahead of the player. A change of place must last `transferTime` before the icon
// follows it, so racers swapping back and forth do not make it flicker.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform {
class TextMesh;
}

namespace SKV {

class NetworkedShip;

class PlacementIcon : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::TextMesh> text;
  int place = 1;
  float minDistance = 8.0f;
  float maxDistance = 10.0f;
  float transferTime = 1.0f;

  float Opacity() const noexcept { return m_opacity; }
  bool IsShowingPlace() const noexcept { return isVisible; }

 protected:
  void Awake() override;
  void Update() override;

 private:
  void Fade(float target, float rate);

  Platform::Ref<NetworkedShip> m_ship;
  float m_opacity = 0.0f;
  bool isVisible = false;
  float m_transferTimer = 0.0f;
};

}  // namespace SKV
