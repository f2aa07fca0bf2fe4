/*
 * Sets the local y scale to the height read at Start plus a random share of m_range, so the jitter
 * doesn't accumulate.
 */
#include "game/track/props/EngineRumble.hpp"

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

void EngineRumble::Start() { m_startScale = transform().localScale().y; }

void EngineRumble::Update() {
  if (!m_rumble) return;
  Platform::Vector3 scale = transform().localScale();
  scale.y = m_startScale + Platform::Random::Range(0.0f, m_range);
  transform().SetLocalScale(scale);
}

}  // namespace SKV
