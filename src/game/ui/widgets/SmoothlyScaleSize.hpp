#pragma once
// The ring that bursts from the boost button: activated, it grows from its start size to its
// end size while fading out, then switches itself off. Full size comes at two thirds of its
// time, full transparency at two fifths.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform {
class GameObject;
namespace UI {
class Image;
}
}  // namespace Platform

namespace SKV {

class SmoothlyScaleSize : public Platform::Behaviour {
 public:
  // --- editor settings ---
  Platform::Ref<Platform::GameObject> boostButton;
  Platform::Vector2 initialSize{1.0f, 1.0f};
  Platform::Vector2 outerRingScaleSize{10.0f, 10.0f};
  float duration = 1.0f;

  bool Animating() const noexcept { return allowSmoothing; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override { allowSmoothing = false; }
  void Update() override;

 private:
  Platform::Ref<Platform::UI::Image> image;
  Platform::Color initialColor = Platform::Color::white;
  bool allowSmoothing = false;
  float elapsedTime = 0.0f;
};

}  // namespace SKV
