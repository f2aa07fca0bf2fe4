#pragma once
// Two full-screen colour layers: a fade of one image's opacity up or down over a time, and a
// tint whose colour eases towards the one asked for. The first of each in a scene serves.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/math/Color.hpp"

namespace Platform::UI {
class Image;
}

namespace SKV {

class ScreenFade : public Platform::Behaviour {
 public:
  Platform::Ref<Platform::UI::Image> fadeImage;

  // The current device's fade, or null.
  static ScreenFade* Instance() noexcept;
  // Each fade runs on its own: a second one started meanwhile runs beside it.
  void FadeIn(float fadeTime);
  void FadeOut(float fadeTime);

 protected:
  void Start() override;

 private:
  Platform::Routine Fade(float fadeTime, bool in);
};

class ScreenTint : public Platform::Behaviour {
 public:
  Platform::Color targetColor = Platform::Color::clear;
  float speed = 1.0f;

  static ScreenTint* Instance() noexcept;
  void Tint(Platform::Color color, float rate) {
    targetColor = color;
    speed = rate;
  }

 protected:
  void Start() override;
  void Update() override;

 private:
  Platform::Ref<Platform::UI::Image> image;
};

}  // namespace SKV
