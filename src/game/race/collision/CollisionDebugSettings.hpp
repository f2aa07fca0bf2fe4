#pragma once
// The 2D collision shapes' drawing settings (an editor-made asset).

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/math/Color.hpp"

namespace SKV {

struct CollisionDebugSettings {
  bool drawDebugLines = true;
  Platform::Color debugColor{1.0f, 0.0f, 0.0f, 1.0f};
  Platform::Color activeDebugColor{0.0f, 1.0f, 0.0f, 1.0f};
  float circleRadius = 20.0f;
};
AERORIG_ASSET(CollisionDebugSettings, drawDebugLines, debugColor, activeDebugColor, circleRadius);

}  // namespace SKV
