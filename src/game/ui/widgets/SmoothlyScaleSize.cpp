/*
 * OnEnable rewinds the effect and Update plays it from elapsed time; the object is deactivated at
 * the end, so activating it again replays the burst.
 */
#include "game/ui/widgets/SmoothlyScaleSize.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV {

using Platform::Mathf;

void SmoothlyScaleSize::Start() {
  image = GetComponent<Platform::UI::Image>();
  if (image) initialColor = image->color();
}

void SmoothlyScaleSize::OnEnable() {
  allowSmoothing = true;
  transform().SetLocalScale({initialSize.x, initialSize.y, 0.0f});
  if (boostButton) transform().SetPosition(boostButton->transform().position());
  if (image) image->SetColor(initialColor);
  elapsedTime = 0.0f;
}

void SmoothlyScaleSize::Update() {
  if (!allowSmoothing) return;
  elapsedTime += Platform::Time::deltaTime();
  const float r = duration > 0.0f ? elapsedTime / duration : 1.0f;
  // With the default sizes and a duration of 1, at 0.2 s the factor is 0.3 and the scale 3.7,
  // while the alpha below is at half its initial value.
  const Platform::Vector2 size = initialSize + (outerRingScaleSize - initialSize) * Mathf::Clamp01(1.5f * r);
  transform().SetLocalScale({size.x, size.y, 0.0f});
  if (Platform::UI::Image* ring = image.Get()) {
    Platform::Color colour = ring->color();
    colour.a = initialColor.a * (1.0f - Mathf::Clamp01(2.5f * r));
    ring->SetColor(colour);
  }
  if (elapsedTime >= duration) {
    allowSmoothing = false;
    gameObject().SetActive(false);
  }
}

}  // namespace SKV
