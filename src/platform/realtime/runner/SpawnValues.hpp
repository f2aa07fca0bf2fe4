#pragma once
// What a spawn from another device must hold before it is relayed or built: a place and a
// turn that are numbers within any world. Every transform, simulation and look-ahead that
// reads the object starts from them, so a place that is no number would spread to them all.

#include <optional>

#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform::Realtime::SpawnValues {

// Farther out than any track reaches; squared distances stay finite well beyond it.
inline constexpr float kFarthest = 1.0e7f;

// The place as sent, or none when it is not one.
std::optional<Vector3> Place(const Vector3& position);
// The turn, of unit length, or none when it is not one (not a number, or too short to be
// turned into one).
std::optional<Quaternion> Turn(const Quaternion& rotation);

}  // namespace Platform::Realtime::SpawnValues
