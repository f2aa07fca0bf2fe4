#pragma once
// The ranges of an asset's tunables. A number the game multiplies, integrates and divides by
// is sound only within the range its designer meant: "thrustScale": 1e30 reads as a float
// and turns the ship's speed into no number a few frames later. An asset type lists its
// ranges in a CheckTunables beside it (found by argument-dependent lookup); Resources::Load
// calls it once the fields are read, and a value outside its range fails the load with the
// asset and the field named, as a whole number out of its type's range does.
//
//   inline void CheckTunables(const ShipDataSO& so) {
//     Platform::Tunables::Within("thrustScale", so.thrustScale, 0.0f, 10.0f);
//   }

#include <string_view>

#include "platform/engine/math/Vector3.hpp"

namespace Platform::Tunables {

// Throws JsonFieldError naming `field` when `value` is no number or lies outside
// lowest .. highest.
void Within(std::string_view field, float value, float lowest, float highest);
// Each component within lowest .. highest ("field.x" named when one is not).
void Within(std::string_view field, const Vector3& value, float lowest, float highest);

}  // namespace Platform::Tunables
