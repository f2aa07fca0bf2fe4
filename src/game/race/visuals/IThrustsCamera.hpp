#pragma once
// The follow camera of the player's ship, as the race drives it.

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IRacer;
class NetworkedShip;

class IThrustsCamera {
 public:
  virtual ~IThrustsCamera() = default;

  // Binding a newly created camera to its ship.
  virtual void SetCameraShip(IRacer* ship) = 0;
  virtual void CameraInit() = 0;
  virtual void FollowEntity(IRacer* ship) = 0;
  // Back to the target's position plus the camera's distance above and behind (not while
  // panning).
  virtual void ResetPosition() = 0;
  // The chase update; with snap the camera jumps to its target pose at once.
  virtual void Update3PCamera(bool snap) = 0;
  // A directional shake lasting durationFrames frames.
  virtual void PanShake(Platform::Vector2 direction, float size, int durationFrames) = 0;

  // Seconds of rumble and of speed lines (0 stops them).
  float rumbleCamera = 0.0f;
  float speedLineTime = 0.0f;
  // Look offsets that the camera and the ship ease back to 0 every frame.
  float fovOffset = 0.0f;
  float PlayerOffset = 0.0f;
  // What the camera effects write and the camera composes into its pose each frame: a tilt,
  // a rocking in degrees about the camera's own (-1, 0, 0), and a shift along its right and up.
  Platform::Quaternion DirectionShake = Platform::Quaternion::identity;
  float SustainedShake = 0.0f;
  Platform::Vector3 WhirlpoolShake;
  // The engine camera object the follow camera drives.
  Platform::Ref<Platform::GameObject> _cameraObject;
  // The ship it watches while spectating; none otherwise.
  Platform::Ref<NetworkedShip> spectateShip;
};

}  // namespace SKV
