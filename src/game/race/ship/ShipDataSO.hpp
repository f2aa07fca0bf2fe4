/*
 * Keeps a ship's handling numbers as plain floats that ShipAssets::Load can fetch and pass through
 * CheckTunables.
 */
#pragma once
// A ship model's handling asset. Defaults are a new asset's.

#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct ShipDataSO {
  static constexpr const char* kDefaultAssetName = "ships/ShipDataSO";

  // Each default here lies inside the range CheckTunables sets for its field, so an untouched
  // asset passes. A changed default or a new field needs its range there kept in step.
  float rotDampening = 0.95f;
  float rotScale = 1.0f;
  float maxRotSpeed = 5.9f;
  float rotAccScale = 0.2864789f;
  float maxRotAccel = 1.0f;
  float thrustScale = 0.06f;
  float linearDrag = 0.0018f;
  float gravity = 0.0f;
  float hitWallTimeScale = 90.0f;
  float hitWallMaxTime = 1.0f;
  float hitWallThrustScale = 0.75f;
  float bufferForce = 0.2f;
  float bufferForceMinSpeed = 8.0f;
  float bufferForceMaxSpeed = 30.0f;
  float initialCollisionDelay = 0.1f;
};
AERORIG_ASSET(ShipDataSO, rotDampening, rotScale, maxRotSpeed, rotAccScale, maxRotAccel, thrustScale,
              linearDrag, gravity, hitWallTimeScale, hitWallMaxTime, hitWallThrustScale, bufferForce,
              bufferForceMinSpeed, bufferForceMaxSpeed, initialCollisionDelay);

}  // namespace SKV
