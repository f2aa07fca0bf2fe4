#pragma once
// The turntable under every model of the menus: it turns its model slowly by itself, lets the
// player spin it with a horizontal drag that coasts on with momentum after release, and can be
// told to turn to an angle. A drag starts only on the stand's own touch area: an interface
// image in front of the model or a 3D collider around it. Without either it does nothing.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace Platform {

namespace UI {
class GraphicRaycaster;
class Image;
}  // namespace UI
}  // namespace Platform

namespace SKV {

class SpinningModel final : public Platform::Behaviour {
 public:
  static constexpr float SpinDelayReset = 1.0f;
  static constexpr int MaxVelocities = 10;
  static constexpr float TargetRotationSpeed = 5.0f;

  Platform::Ref<Platform::UI::Image> raycastTarget;
  Platform::Ref<Platform::Collider> colliderRaycastTarget;
  float m_panRatioMenu = 1500.0f;
  float m_panRatioGarage = 5000.0f;
  float rotateSpeed = 5.0f;
  float rotateFriction = 2.0f;
  bool _canPan = true;

  void NewModel(Platform::GameObject* model);
  void SetRotation(float degrees);
  void SetTargetRotation(float degrees);
  void RemoveTargetRotation() { _animateToTarget = false; }
  void SetRotateVelocity(float value) { _rotateVelocity = value; }
  void UpdateCanPan(bool canPan) { _canPan = canPan; }
  void UpdateCanSpin(bool canSpin);
  void UpdateRaycastTarget(Platform::UI::Image* image);
  void UpdateColliderTarget(Platform::Collider* collider) { colliderRaycastTarget = collider; }
  Platform::Vector3 WorldSpacePoint(Platform::Vector2 screenPoint) const;

  Platform::GameObject* DisplayModel() const { return _displayModel.Get(); }
  bool IsPanning() const noexcept { return _panning; }
  bool CanSpin() const noexcept { return _canSpin; }
  bool TurningToTarget() const noexcept { return _animateToTarget; }
  float RotateVelocity() const noexcept { return _rotateVelocity; }
  float CurrentRotateSpeed() const noexcept { return _currentRotateSpeed; }
  // The stand's turn about the up axis, in degrees.
  float Angle() const;

  // One frame of the stand (also what Update runs).
  void Step(float deltaTime);

 protected:
  void Start() override;
  void Update() override;

 private:
  void FindRaycaster();
  void HandleInput(float deltaTime);
  void StartPan(Platform::Vector2 point);
  void ContinuePan(Platform::Vector2 point, float deltaTime);
  void EndPan();
  bool HitsTarget(Platform::Vector2 point) const;
  void Spin(float deltaTime);

  Platform::Ref<Platform::GameObject> _displayModel;
  Platform::Ref<Platform::UI::GraphicRaycaster> _raycaster;
  float _currentRotateSpeed = 0.0f;
  float _rotateVelocity = 0.0f;
  bool _panning = false;
  float _panVelocity = 0.0f;
  bool _canSpin = true;
  float _spinDelay = 0.0f;
  std::vector<float> _averageVelocities;
  float _totalVelocity = 0.0f;
  Platform::Vector2 _initialPosition;
  float _targetRotation = 0.0f;
  bool _animateToTarget = false;
};

}  // namespace SKV
