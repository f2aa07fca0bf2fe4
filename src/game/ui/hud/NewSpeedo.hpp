#pragma once
// The speedometer: a bar that shows the player's thrust (with bars faked in for boosts and
// zones, and emptied through a cut-out), a three-digit speed read-out that turns to "MAX" in
// red at the top speed, and a glow with electricity while the ship is in a cut-out zone.

#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/rendering/ParticleSystem.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/Text.hpp"

namespace SKV {

class NewSpeedo : public Platform::Behaviour {
 public:
  static constexpr int BarCount = 6;
  static constexpr float ThrustScalar = 100.0f;
  static constexpr float SpeedScalar = 2066.0f;
  static constexpr int SpeedDigits = 3;
  static constexpr float SpeedMonospace = 0.5f;
  static constexpr int CutoutExtraFrames = 2;

  // --- editor settings ---
  Platform::Ref<Platform::UI::Image> m_maskImage;
  Platform::Ref<Platform::UI::Text> m_speedText;
  Platform::Color m_speedTextMinimumColor = Platform::Color::white;
  Platform::Color m_speedTextMaximumColor = Platform::Color::white;
  float m_maxThrust = 1300.0f;
  float m_maxSpeed = 450.0f;
  float m_lerpSpeed = 5.0f;
  float m_boostFakeBars = 4.0f;
  float m_instantBoostFakeBars = 4.0f;
  float m_chargeFakeBars = 1.0f;
  float m_slowFakeBars = -1.0f;
  Platform::Ref<Platform::UI::Image> m_glowImage;
  float m_glowLerpUpSpeed = 10.0f;
  float m_glowLerpDownSpeed = 2.5f;
  Platform::Ref<Platform::ParticleSystem> m_electricityParticleSystem;

  // The speed read-out of a speed in display units: three digits below `maxSpeed`, else "MAX".
  static void FormatSpeed(float speed, float maxSpeed, std::string& into);

  float ShownThrust() const noexcept { return m_shownThrust; }
  float TargetThrust() const noexcept { return m_targetThrust; }

 protected:
  void Update() override;

 private:
  float m_targetThrust = 0.0f;
  float m_shownThrust = 0.0f;
  int m_cutoutFramesLeft = 0;
  Platform::Color m_textColour = Platform::Color::white;
  std::string m_digits;  // reused: the read-out changes nearly every frame
  std::string m_text;
};

}  // namespace SKV
