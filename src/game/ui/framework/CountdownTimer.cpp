/*
 * Turns a changing number into text, glow pulses and ticks. SetTime only stores and prints the
 * number; Update then compares it with the next number due a pulse, advances the running glow and
 * eases the widget's alpha. Callers may therefore set the same number repeatedly without causing
 * extra pulses.
 */
#include "game/ui/framework/CountdownTimer.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/managers/IAudioManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/ui/framework/UIAnimations.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/ui/Image.hpp"

namespace SKV::UI {

void CountdownTimer::Start() {
  if (Platform::UI::CanvasGroup* group = m_canvasGroup.Get()) group->SetAlpha(0.0f);
  if (Platform::UI::Text* label = text.Get()) label->SetText("");
}

void CountdownTimer::SetTime(float seconds) { SetTime(static_cast<int>(std::ceil(seconds))); }

void CountdownTimer::SetTime(int seconds) {
  seconds = std::max(seconds, 0);
  m_time = seconds;
  if (Platform::UI::Text* label = text.Get()) label->SetText(std::to_string(seconds));
}

// A pulse comes once for each new lower number: a higher number set later waits until the
// count drops below the last pulsed one.
void CountdownTimer::Update() {
  const float dt = Platform::Time::deltaTime();
  const bool strong = m_time <= m_pulseMinimum;
  // INT_MAX means no time has been set yet. In FlashyEnd mode, numbers above m_pulseMinimum are
  // skipped without moving m_nextPulseTime, so with the default of 5 the first pulse comes at 5.
  if ((strong || m_mode != Mode::FlashyEnd) && m_time <= m_nextPulseTime && m_time != INT_MAX) {
    const bool outer = m_mode == Mode::FlashyEnd || (m_mode == Mode::Both && strong);
    Pulse(outer, strong);
    // After a pulse at 5 the next is due at 4, so frames that still show 5 stay quiet.
    m_nextPulseTime = m_time - 1;
  }
  StepGlow(dt);
  if (Platform::UI::CanvasGroup* group = m_canvasGroup.Get()) {
    const bool empty = !text || text->text().empty();
    const float goal = empty ? 0.0f : 1.0f;
    // Closes a share of the remaining gap: at speed 5 and a 0.02 second frame, a tenth of it. The
    // cap at 1 keeps a long frame from overshooting.
    group->SetAlpha(group->alpha() + (goal - group->alpha()) * std::min(m_fadeSpeed * dt, 1.0f));
  }
}

void CountdownTimer::Pulse(bool outer, bool bounce) {
  ++m_pulses;
  m_lastOuter = outer;
  if (Platform::UI::Image* glow = m_imgGlow.Get()) {
    if (const auto& look = outer ? m_sprOuterGlow : m_sprInnerGlow) glow->SetSprite(look);
    glow->transform().SetLocalScale(Platform::Vector3::zero);
    Platform::Color colour = m_pulseColor;
    colour.a = 1.0f;
    glow->SetColor(colour);
    // Zero starts the glow; StepGlow ignores negative times.
    m_glowTime = 0.0f;
  }
  if (!bounce) return;
  ++m_bounces;
  if (Platform::UI::Text* label = text.Get())
    m_bounce = UIAnimations::BounceUI(&label->gameObject(), m_bounceScale, m_bounceTime, m_bounceEaseIn, m_bounceEaseOut);
  if (auto* audio = GameManager::Get<Managers::IAudioManager>())
    audio->PlaySound(ESoundName::ui_timer_tick_notify, Platform::Vector3::zero);
}

void CountdownTimer::StepGlow(float dt) {
  Platform::UI::Image* glow = m_imgGlow.Get();
  if (m_glowTime < 0.0f || !glow) return;
  // Clamped so that the last step lands exactly on the end of the easing.
  m_glowTime = std::min(m_glowTime + dt, m_pulseDuration);
  const float eased = Platform::Tweening::EaseEvaluate(m_pulseEasing, m_glowTime, m_pulseDuration);
  glow->transform().SetLocalScale(Platform::Vector3::one * (m_pulseSize * eased));
  Platform::Color colour = glow->color();
  // The glow fades as it grows: at an eased value of 0.5 and size 5 its scale is 2.5 and its alpha
  // 0.5.
  colour.a = 1.0f - eased;
  glow->SetColor(colour);
  if (m_glowTime >= m_pulseDuration) m_glowTime = -1.0f;
}

}  // namespace SKV::UI
