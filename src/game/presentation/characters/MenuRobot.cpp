/*
 * Moves the robot in a fixed order each frame: see whether a stop is due, count down the pause or
 * advance along the curve, then ease the transform toward the targets. m_step counts the stops
 * made on the current leg, so each happens once, and it returns to 0 when the leg reverses. The
 * transform chases m_targetPosition instead of being set to it, so it trails the curve.
 */
#include "game/presentation/characters/MenuRobot.hpp"

#include <cmath>

#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Quaternion;
using Platform::Vector3;

namespace {

// A vertical or zero direction has no heading once flattened, so the given rotation is kept.
Quaternion FaceFlat(Vector3 direction, Quaternion otherwise) {
  const Vector3 flat(direction.x, 0.0f, direction.z);
  return flat.sqrMagnitude() > 0.0f ? Quaternion::LookRotation(flat) : otherwise;
}

}  // namespace

float MenuRobot::EaseInOutSine(float t) { return (1.0f - std::cos(Mathf::PI * t)) / 2.0f; }

Vector3 MenuRobot::PatrolPoint(float eased) const {
  const Vector3 from = m_state == State::Forward ? point0 : point1;
  const Vector3 to = m_state == State::Forward ? point1 : point0;
  const float t = Mathf::Clamp01(eased);
  const float u = 1.0f - t;
  // Quadratic Bezier: point2 pulls the path without lying on it. Halfway, the weights are 0.25,
  // 0.5 and 0.25.
  return from * (u * u) + point2 * (2.0f * u * t) + to * (t * t);
}

void MenuRobot::Pause(Vector3 facing) {
  m_idleTimer = Platform::Random::Range(m_idleTime.x, m_idleTime.y);
  m_targetRotation = FaceFlat(facing, m_targetRotation);
  ++m_step;
}

void MenuRobot::Update() {
  Platform::Transform& own = transform();
  const float frame = Platform::Time::deltaTime();

  // 1-2. The stops of the leg.
  const float p = (m_patrolTimer + frame) / m_patrolTime;
  if (m_state == State::Forward) {
    if (p >= 0.33f && m_step == 0) {
      Pause(own.right());
    } else if (p >= 0.66f && m_step == 1) {
      Pause(-own.right());
    } else if (p >= 1.0f && m_step == 2) {
      Pause(own.position());
      m_targetPosition = point1;
    }
  } else if (p >= 1.0f && m_step == 0) {
    Pause(m_targetRotation * Vector3::forward);
    m_targetPosition = point0;
  }

  // 3-5. Pausing, or moving on along the curve, slowing into each stop.
  if (m_idleTimer > 0.0f) {
    m_idleTimer -= frame;
  } else {
    m_patrolTimer += frame;
    if (m_patrolTimer >= m_patrolTime) {
      // Subtracting instead of zeroing carries the overshoot into the next leg.
      m_patrolTimer -= m_patrolTime;
      m_state = m_state == State::Forward ? State::Backward : State::Forward;
      m_step = 0;
      m_easedProgress = 0.0f;
    } else {
      const float progress = m_patrolTimer / m_patrolTime;
      if (m_state == State::Backward) {
        m_easedProgress = EaseInOutSine(progress);
      } else if (m_step == 0) {
        // Each third is eased separately, so speed drops to zero at 0.33 and 0.66, where the
        // pauses fall.
        m_easedProgress = EaseInOutSine(progress / 0.33f) * 0.33f;
      } else if (m_step == 1) {
        m_easedProgress = 0.33f + EaseInOutSine((progress - 0.33f) / 0.33f) * 0.33f;
      } else {
        m_easedProgress = 0.66f + EaseInOutSine((progress - 0.66f) / 0.33f) * 0.33f;
      }
    }
    m_targetPosition = PatrolPoint(m_easedProgress);
    m_targetRotation = FaceFlat(m_targetPosition - own.position(), m_targetRotation);
  }

  // 6-7. Turn and move, bobbing.
  own.SetRotation(Quaternion::Slerp(own.rotation(), m_targetRotation, m_turnSpeed * frame));
  Vector3 wanted = m_targetPosition;
  // Replaces the curve's height: an amplitude of 0.5 bobs between -0.35 and 0.65, during pauses
  // too.
  wanted.y = m_floatAmplitude * std::sin(m_floatFrequency * Platform::Time::time()) + 0.15f;
  own.SetPosition(Vector3::Lerp(own.position(), wanted, m_moveSpeed * frame));
}

}  // namespace SKV
