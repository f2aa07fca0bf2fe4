#pragma once
// Values a racer's owner publishes that this device turns into timers, transforms and the
// session boss: each is taken only when it is a sound value from the device allowed to send
// it, so that a peer cannot stop a countdown, turn a ship by a number that is no number or
// make itself the boss by saying so.

#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;

namespace RacerPeerValues {

// No countdown of the game runs longer than this; a real boss never publishes more.
inline constexpr float kLongestCountdown = 60.0f;
// A countdown that ran out reads a little below zero.
inline constexpr float kCountdownOverrun = -1.0f;
// Flames grow with the thrust, never past this many times their size.
inline constexpr float kLargestFlameScale = 10.0f;

// Seconds of a countdown: not a number keeps the fallback, the rest is held to
// kCountdownOverrun .. kLongestCountdown.
float Countdown(const NetworkedShip& racer, const char* property, float seconds, float fallback);

// A rotation in degrees: each angle is brought into -360 .. 360, one that is no number keeps
// the fallback's.
Platform::Vector3 Rotation(const NetworkedShip& racer, const Platform::Vector3& degrees,
                           const Platform::Vector3& fallback);

// A flame's scale factor, x and z scale: each held to 0 .. kLargestFlameScale; none when one
// is no number.
bool FlameScale(Platform::Vector3& scale);

// Whether the racer speaks for the session boss: it says it is, and its owner is the master
// client of this device's session.
bool Boss(const NetworkedShip& racer, bool published);

}  // namespace RacerPeerValues
}  // namespace SKV
