/*
 * Holds the drawing and snapping options as plain values with defaults, and registers them as an
 * asset type.
 */
#pragma once
// The level-editing tools' drawing and snapping settings (an editor-made asset).

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/math/Color.hpp"

namespace SKV {

struct TrackCollisionDebugSettings {
  bool drawDebugLines = true;
  Platform::Color debugColor{1.0f, 0.0f, 0.0f, 1.0f};
  float circleRadius = 20.0f;
  float snapDistance = 50.0f;
  bool autoSnap = true;
  bool liveSnapping = true;
  bool snapRotations = true;
  float maxRotationSnap = 45.0f;
};
// Names every field of the struct in the order declared; keep the two lists in step when a field
// changes.
AERORIG_ASSET(TrackCollisionDebugSettings, drawDebugLines, debugColor, circleRadius, snapDistance, autoSnap,
              liveSnapping, snapRotations, maxRotationSnap);

}  // namespace SKV
