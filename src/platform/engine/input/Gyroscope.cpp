/*
 * Keeps a simulated sensor's switches and readings per engine, and lets the readings out only
 * while the sensor is enabled. Support must be set before enabling, or the request to enable is
 * dropped. Readings can be set at any time and are kept while the sensor is off.
 */
#include "platform/engine/input/Gyroscope.hpp"

#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {

struct GyroState {
  bool supported = false;
  bool enabled = false;
  Vector3 gravity{0.0f, 0.0f, -1.0f};
  Quaternion attitude = Quaternion::identity;
};

const EngineLocal<GyroState> s_state;

// Null without a current engine, which turns the setters into no-ops.
GyroState* State() { return Engine::Current() ? &s_state.Get() : nullptr; }

}  // namespace

bool Gyroscope::isSupported() {
  const GyroState* state = s_state.Find();
  return state && state->supported;
}

void Gyroscope::SetSupported(bool supported) {
  if (GyroState* state = State()) {
    state->supported = supported;
    // Keeps the rule that enabled implies supported, so the gravity and attitude readers need to
    // test only enabled. Restoring support does not switch the sensor back on.
    if (!supported) state->enabled = false;
  }
}

bool Gyroscope::enabled() {
  const GyroState* state = s_state.Find();
  return state && state->enabled;
}

void Gyroscope::SetEnabled(bool enabled) {
  if (GyroState* state = State(); state && state->supported) state->enabled = enabled;
}

Vector3 Gyroscope::gravity() {
  const GyroState* state = s_state.Find();
  return state && state->enabled ? state->gravity : Vector3::zero;
}

void Gyroscope::SetGravity(Vector3 gravity) {
  if (GyroState* state = State()) state->gravity = gravity;
}

Quaternion Gyroscope::attitude() {
  const GyroState* state = s_state.Find();
  return state && state->enabled ? state->attitude : Quaternion::identity;
}

void Gyroscope::SetAttitude(Quaternion attitude) {
  if (GyroState* state = State()) state->attitude = attitude;
}

}  // namespace Platform
