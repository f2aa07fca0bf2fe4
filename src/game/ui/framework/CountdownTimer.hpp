#pragma once
// The number countdown of the lobby, spectate and results screens: whole seconds, the time
// left rounded up and never below 0. Each new lower number pulses a glow; in the last seconds
// the glow is the outer one and the number bounces with a tick. The widget fades out while
// its text is empty and in otherwise.

#include "game/core/util/EnumValue.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/tween/Ease.hpp"
#include "platform/engine/tween/Sequence.hpp"
#include "platform/engine/ui/Text.hpp"

#include <climits>
#include <memory>

namespace Platform {
class Sprite;
namespace UI {
class CanvasGroup;
class Image;
}  // namespace UI
}  // namespace Platform

namespace SKV::UI {

class CountdownTimer : public Platform::Behaviour {
 public:
  // When to pulse: only in the last seconds, every second subtly, or both.
  AERORIG_NESTED_ENUM(Mode, std::int32_t, (FlashyEnd, 0), (SubtleOngoing, 1), (Both, 2));

  // --- editor settings ---
  Platform::Ref<Platform::UI::Text> text;
  Platform::Ref<Platform::UI::CanvasGroup> m_canvasGroup;
  Platform::Ref<Platform::UI::Image> m_imgGlow;
  std::shared_ptr<Platform::Sprite> m_sprInnerGlow, m_sprOuterGlow;
  int m_pulseMinimum = 5;
  float m_pulseSize = 5.0f;
  float m_pulseDuration = 1.0f;
  Platform::Tweening::Ease m_pulseEasing = Platform::Tweening::Ease::OutCubic;
  Platform::Color m_pulseColor{0.341f, 0.894f, 1.0f, 1.0f};
  float m_bounceTime = 0.5f;
  float m_bounceScale = 1.25f;
  Platform::Tweening::Ease m_bounceEaseIn = Platform::Tweening::Ease::OutCubic;
  Platform::Tweening::Ease m_bounceEaseOut = Platform::Tweening::Ease::OutBack;
  Mode m_mode = Mode::Both;
  float m_fadeSpeed = 5.0f;

  void SetTime(float seconds);
  void SetTime(int seconds);
  int Shown() const noexcept { return m_time == INT_MAX ? -1 : m_time; }
  // Pulses so far, and those with a bounce and tick.
  int Pulses() const noexcept { return m_pulses; }
  int Bounces() const noexcept { return m_bounces; }
  bool LastPulseOuter() const noexcept { return m_lastOuter; }

 protected:
  void Start() override;
  void Update() override;

 private:
  void Pulse(bool outer, bool bounce);
  void StepGlow(float dt);

  int m_time = INT_MAX;
  int m_nextPulseTime = INT_MAX;
  float m_glowTime = -1.0f;  // time into the glow's pulse, -1 when none
  int m_pulses = 0, m_bounces = 0;
  bool m_lastOuter = false;
  Platform::Tweening::Sequence m_bounce;
};

}  // namespace SKV::UI
