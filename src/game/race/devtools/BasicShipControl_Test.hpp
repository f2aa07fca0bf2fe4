#pragma once
// A stand-alone two-thruster ship for trying out handling in test scenes: the arrow keys
// fire the thrusters, a character controller moves it, and walls on obstacleMask bounce it
// back.

#include <vector>

#include "game/race/devtools/BasicShipThruster_Test.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/physics/CharacterController.hpp"
#include "platform/engine/physics/ControllerColliderHit.hpp"
#include "platform/engine/physics/LayerMask.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class BasicShipControl_Test final : public Platform::Behaviour,
                                    public Platform::IControllerColliderHitReceiver {
 public:
  float friction = 0.9f;
  float rotationAcc = 5.0f;
  float maxRotationSpeed = 100.0f;
  float rotateFriction = 0.95f;
  float maxVelocity = 0.05f;
  float maxVelocityBoosting = 1.5f;
  float decellerationRate = 0.3f;
  Platform::LayerMask obstacleMask;
  float bounceBackNormalsVelocity = 0.6f;
  float bounceBackBaseVelocity = 0.9f;
  float collisionDelay = 0.1f;
  std::vector<Platform::Ref<BasicShipThruster_Test>> thrusters;
  Platform::Vector3 velocity;
  float rotationalVelocity = 0.0f;
  float rotation = 0.0f;  // degrees about z
  Platform::Ref<Platform::CharacterController> controller;
  float hasCollided = 0.0f;  // seconds left before the next bounce

  void OnControllerColliderHit(const Platform::ControllerColliderHit& hit) override;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace SKV
