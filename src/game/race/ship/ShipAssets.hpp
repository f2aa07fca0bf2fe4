#pragma once
// The ship's data assets as a racer reads them: loaded, then held to the ranges their
// tunables are sound in, so that a value such as "thrustScale": 1e30 fails the load with the
// asset and field named instead of turning a ship's speed into no number a few frames on.

#include <memory>
#include <string>
#include <string_view>

#include "game/race/ship/FlameDataSO.hpp"
#include "game/race/ship/ShipDataSO.hpp"
#include "game/race/ship/ShipMacros.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace SKV::ShipAssets {

// Each throws Platform::JsonFieldError naming the first tunable out of its range.
void CheckTunables(const ShipDataSO& so);
void CheckTunables(const FlameDataSO& flame);
void CheckTunables(const ShipMacros& macros);

// The asset, checked; null with the reason in `error` ("asset \"ships/ShipDataSO\": field
// 'thrustScale': expected a number from 0 to 10, found 1e+30").
template <typename T>
std::shared_ptr<const T> Load(std::string_view name, std::string& error) {
  auto asset = Platform::Resources::Load<T>(name, &error);
  if (!asset) return nullptr;
  try {
    CheckTunables(*asset);
  } catch (const Platform::JsonFieldError& e) {
    error = "asset \"" + std::string(name) + "\": " + e.what();
    return nullptr;
  }
  return std::make_shared<const T>(std::move(*asset));
}

}  // namespace SKV::ShipAssets
