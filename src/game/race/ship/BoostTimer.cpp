/*
 * Keeps a ship's grind score and runs the floating text that can show one. The manager counts a
 * start delay down while a grind lasts and a short cooldown once it is over, and the score lives
 * until that cooldown ends. The manager's SetComplete and SetFailed pass the outcome on to the
 * last label in its list. A label is a small state machine: it grows while boosting, then either
 * holds for a cooldown and drifts away, or fails, and UpdateBoostTimer returns true once its
 * linger time is spent.
 */
#include "game/race/ship/BoostTimer.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/race/assists/BoostScore_PlayerAssist.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/rendering/TextMesh.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Color;
using Platform::Mathf;
using Platform::Time;
using Platform::Vector3;

Platform::AnimationCurve BoostTimer::BoostPointsCurve;
bool BoostTimer::s_curveTaken = false;

// --- the grind score -------------------------------------------------------------------------------

void BoostTimer::BoostTimerManager::Init() {
  m_curShipDir = Vector3::zero;
  m_boostOver = false;
  m_cooldownTimer = COOLDOWN_TIME;
  m_timer = START_TIME;
}

void BoostTimer::BoostTimerManager::UpdateBoostTimerManager() {
  const float dt = Time::deltaTime();
  // A short break keeps both the score and the start delay. After 0.4 s of grinding and a 0.05 s
  // gap, another 0.1 s of grinding is enough to set isBoosting, because m_timer is refilled only
  // when the cooldown has run out.
  if (m_boostOver) {
    isBoosting = false;
    m_cooldownTimer -= dt;
    if (m_cooldownTimer <= 0.0f) {
      m_boostAmount = 0.0f;
      m_timer = START_TIME;
    }
    return;
  }
  m_timer -= dt;
  if (m_timer <= 0.0f) isBoosting = true;
  // Refilled on each grinding step, so the next gap starts with the whole COOLDOWN_TIME.
  m_cooldownTimer = COOLDOWN_TIME;
}

void BoostTimer::BoostTimerManager::AddBoostAmount(float curThrust) {
  m_boostAmount += curThrust;
  BoostScore_PlayerAssist::BoostDuringGrind(m_networkedShip, curThrust, chargeParticles);
}

BoostTimer* BoostTimer::BoostTimerManager::LastLabel() const {
  return m_boostTimers.empty() ? nullptr : m_boostTimers.back().Get();
}

void BoostTimer::BoostTimerManager::SetComplete() {
  if (BoostTimer* label = LastLabel()) label->SetComplete();
}

void BoostTimer::BoostTimerManager::SetFailed() {
  if (BoostTimer* label = LastLabel()) label->SetFailed();
  // A failure drops the score at once instead of waiting for the cooldown.
  m_boostAmount = 0.0f;
  m_timer = START_TIME;
}

void BoostTimer::BoostTimerManager::Kill() {
  // A label may have been destroyed on its own, so each reference is checked before its object is.
  for (const Platform::Ref<BoostTimer>& label : m_boostTimers)
    if (BoostTimer* timer = label.Get()) Platform::Object::Destroy(&timer->gameObject());
  m_boostTimers.clear();
}

void BoostTimer::BoostTimerManager::Release() { Kill(); }

BoostTimer* BoostTimer::BoostTimerManager::GetBoostIt(int idx) const {
  if (idx < 0 || static_cast<std::size_t>(idx) >= m_boostTimers.size()) return nullptr;
  return m_boostTimers[static_cast<std::size_t>(idx)].Get();
}

// --- the label -------------------------------------------------------------------------------------

Platform::TextMesh* BoostTimer::Text() const { return GetComponent<Platform::TextMesh>(); }

void BoostTimer::Start() {
  m_levels = GameManager::Get<Managers::ILevelManager>();
  if (m_levels) m_levels->AddListener(this);
}

void BoostTimer::OnDestroy() {
  // Undoes the registration made in Start, so the level manager does not keep a listener that is
  // being destroyed.
  if (m_levels) m_levels->RemoveListener(this);
  m_levels = nullptr;
}

void BoostTimer::OnLevelUnload(const LevelConfig* level) { Platform::Object::Destroy(&gameObject()); }

void BoostTimer::Update() {
  if (Platform::TextMesh* text = Text()) text->rendererEnabled = false;
}

void BoostTimer::Init() {
  Platform::TextMesh* text = Text();
  if (!text) {
    Platform::Object::Destroy(&gameObject());
    return;
  }
  // The curve is shared by all labels and taken once; the pointsCurve of later labels is ignored.
  if (!s_curveTaken) {
    BoostPointsCurve = pointsCurve;
    s_curveTaken = true;
  }
  m_state = BoostState::BOOST_STATE_BOOSTING;
  m_timer = LINGER_TIME;
  m_scale = BOOST_START_SCALE;
}

bool BoostTimer::UpdateBoostTimer() {
  if (Platform::Camera* camera = Platform::Camera::main()) transform().SetRotation(camera->transform().rotation());
  const float dt = Time::deltaTime();
  switch (m_state) {
    case BoostState::BOOST_STATE_BOOSTING:
    case BoostState::BOOST_STATE_COMPLETE_COOLDOWN: {
      transform().SetPosition(playerPosition);
      // The label grows with the score while it counts; a completed one keeps its size.
      if (m_state == BoostState::BOOST_STATE_BOOSTING) {
        // An amount of 200 is half of BOOST_VALUE_MAX, so the scale is 30 + 0.5 * 65 = 62.5. The
        // lower bound matters before the first SetBoostAmount, when m_amount is still -1.
        const float grow = Mathf::Min(m_amount / BOOST_VALUE_MAX, 1.0f) * (BOOST_END_SCALE - BOOST_START_SCALE);
        m_scale = BOOST_START_SCALE + Mathf::Max(grow, 0.0f);
      }
      transform().SetLocalScale(Vector3::one * (m_scale / 32.0f));
      if (m_state == BoostState::BOOST_STATE_COMPLETE_COOLDOWN) {
        m_timer -= dt;
        if (m_timer <= 0.0f) {
          if (Platform::TextMesh* text = Text()) text->color = Color::green;
          // The drift keeps the ship's last planar motion. That motion is per frame, so speed and
          // FRICTION also apply per call and not per second: a speed of 0.6 is used up in about
          // four calls.
          const Vector3 planar(playerMotion.x, 0.0f, playerMotion.z);
          m_direction = planar.normalized();
          m_speed = planar.magnitude();
          m_state = BoostState::BOOST_STATE_COMPLETE;
          m_timer = LINGER_TIME;
        }
      }
      return false;
    }
    case BoostState::BOOST_STATE_COMPLETE:
      m_speed = Mathf::Max(m_speed + FRICTION, 0.0f);
      transform().SetPosition(transform().position() + m_direction * m_speed);
      [[fallthrough]];
    case BoostState::BOOST_STATE_FAILED:
      m_timer -= dt;
      return m_timer <= 0.0f;
  }
  return false;
}

void BoostTimer::SetComplete() {
  // Only a boosting label can complete, so a repeated call neither multiplies the scale again nor
  // saves the completed colour as the previous one.
  if (m_state != BoostState::BOOST_STATE_BOOSTING) return;
  if (Platform::TextMesh* text = Text()) {
    m_previousColour = text->color;
    text->color = Color(1.0f, 0.7215f, 1.0f, 1.0f);
  }
  m_scale *= COMPLETE_SCALE;
  m_timer = COOLDOWN_TIME;
  m_state = BoostState::BOOST_STATE_COMPLETE_COOLDOWN;
}

void BoostTimer::SetFailed() {
  if (m_state != BoostState::BOOST_STATE_BOOSTING) return;
  if (Platform::TextMesh* text = Text()) {
    m_previousColour = text->color;
    text->color = Color::red;
  }
  m_scale *= FAILED_SCALE;
  m_timer = LINGER_TIME;
  m_state = BoostState::BOOST_STATE_FAILED;
}

void BoostTimer::SetBoosting() {
  m_state = BoostState::BOOST_STATE_BOOSTING;
  if (Platform::TextMesh* text = Text()) text->color = m_previousColour;
}

void BoostTimer::SetBoostAmount(float curThrust) {
  if (curThrust == m_amount) return;
  // As many nines as the label has digits: (30 / 6 - 1) of them.
  constexpr int kDigits = NUMBER_OF_POINTS_BOOST_TIMER / 6 - 1;
  float cap = 0.0f;
  for (int i = 0; i < kDigits; ++i) cap = cap * 10.0f + 9.0f;
  const float value = Mathf::Min(curThrust, cap);
  // The fraction is cut off, not rounded: 123.9 shows as "123?", and the label's growth also works
  // from 123.
  m_amount = std::trunc(value);
  if (Platform::TextMesh* text = Text()) text->text = std::to_string(static_cast<long long>(m_amount)) + "?";
}

}  // namespace SKV
