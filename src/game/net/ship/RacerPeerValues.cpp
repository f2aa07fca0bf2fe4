/*
 * Checks numbers and claims received from a racer's owner before this device uses them. Countdown
 * and Rotation always return something usable, by bounding the value or falling back to the
 * caller's, while FlameScale and Boss answer yes or no. Nothing is stored between calls; what is
 * turned down is mostly logged as a warning naming the racer.
 */
#include "game/net/ship/RacerPeerValues.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/net/NetworkedShip.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/realtime/runner/NetworkRunner.hpp"

namespace SKV::RacerPeerValues {

namespace {

void Refused(const NetworkedShip& racer, const char* property, const std::string& why) {
  Platform::Console::LogWarning("[NetworkedShip] " + racer.gameObject().GetName() + ": " + property +
                                    " from the racer's owner " + why,
                                &racer);
}

}  // namespace

float Countdown(const NetworkedShip& racer, const char* property, float seconds, float fallback) {
  // Tested first, since comparisons with NaN are false and clamp would hand it on.
  if (!std::isfinite(seconds)) {
    Refused(racer, property, "is no number; it is ignored");
    return fallback;
  }
  if (seconds >= kCountdownOverrun && seconds <= kLongestCountdown) return seconds;
  Refused(racer, property, std::to_string(seconds) + " is longer than any countdown; it is held to its bounds");
  // For example, 75 becomes 60 and -3 becomes -1.
  return std::clamp(seconds, kCountdownOverrun, kLongestCountdown);
}

Platform::Vector3 Rotation(const NetworkedShip& racer, const Platform::Vector3& degrees,
                           const Platform::Vector3& fallback) {
  Platform::Vector3 held = degrees;
  float* angles[] = {&held.x, &held.y, &held.z};
  const float kept[] = {fallback.x, fallback.y, fallback.z};
  // Collected over all three angles, so one bad rotation logs a single warning.
  bool refused = false;
  for (int i = 0; i < 3; ++i) {
    float& angle = *angles[i];
    if (!std::isfinite(angle)) {
      angle = kept[i];
      refused = true;
    } else if (std::fabs(angle) > 360.0f) {
      // fmod keeps the sign: 725 becomes 5 and -450 becomes -90.
      angle = std::fmod(angle, 360.0f);  // the same turn
    }
  }
  if (refused) Refused(racer, "NET_Rotation", "holds an angle that is no number; the last one is kept");
  return held;
}

bool FlameScale(Platform::Vector3& scale) {
  for (float* part : {&scale.x, &scale.y, &scale.z}) {
    // Earlier parts may already be clamped here, so on false the caller must not use the scale.
    if (!std::isfinite(*part)) return false;
    *part = std::clamp(*part, 0.0f, kLargestFlameScale);
  }
  return true;
}

bool Boss(const NetworkedShip& racer, bool published) {
  if (!published) return false;
  const Platform::Realtime::NetworkRunner* runner = racer.Runner();
  // Without a runner the master client is unknown, and the claim is refused.
  if (runner && racer.StateAuthority() == runner->MasterClient()) return true;
  Refused(racer, "NET_Boss", "says it is the boss, but its owner is not the session's master client; it is ignored");
  return false;
}

}  // namespace SKV::RacerPeerValues
