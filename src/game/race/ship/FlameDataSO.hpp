#pragma once
// One booster's flame and thrust asset: its power limits and rates, its yaw weight, its
// flame sizes and the fan of thrusting lines behind it. Defaults are a new asset's.

#include <vector>

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

struct FlameDataSO {
  static constexpr const char* kLeftAssetName = "ships/FlameDataSO_Left";
  static constexpr const char* kRightAssetName = "ships/FlameDataSO_Right";

  struct BoostLinesData {
    float angularOffset = -14.4f;  // degrees
    float lineLength = 4.0f;
    float powerScale = 2.3f;
  };

  float absMin = 0.0f;
  float absMax = 1.1f;
  float visMin = 0.0f;
  float visMax = 1.0f;
  float x = 0.8f;
  float y = 0.4f;
  float z = 1.0f;
  float leftRightFactor = 1.0f;
  float influceFactor = 1.0f;
  float increase = 120.0f;
  float decrease = 6.0f;
  Platform::Vector3 lineOffset = Platform::Vector3(-16.0f, 0.0f, 0.0f);
  Platform::Vector3 boostLinesStartPos;
  std::vector<BoostLinesData> boostLines;
};
AERORIG_ASSET(FlameDataSO::BoostLinesData, angularOffset, lineLength, powerScale);
AERORIG_ASSET(FlameDataSO, absMin, absMax, visMin, visMax, x, y, z, leftRightFactor, influceFactor, increase,
              decrease, lineOffset, boostLinesStartPos, boostLines);

}  // namespace SKV
