#pragma once
// Lets the player handle one 3D item, in practice a card of the pack opening: a drag tilts
// and turns it within limits and it springs back when the finger lifts, a tap flips it, two
// fingers zoom the camera, and callers flip an item with timed callbacks along the turn.

#include <functional>
#include <utility>
#include <vector>

#include "game/cards/view/CardSounds.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace CardCollection {

class ItemInspector : public Platform::Behaviour {
 public:
  using TimedCallbacks = std::vector<std::pair<float, std::function<void()>>>;
  static constexpr float _timeToHold = 0.25f;

  void Awake() override { _sfxFlip = CardSounds::Load("_sfxFlip"); }
  void OnEnable() override { _isFlipping = false; }
  void OnDisable() override;
  void Update() override;

  // The camera rays go out from (the card row's camera when none is set); two fingers zoom the
  // row's camera, or this one without a row.
  void SetCamera(Platform::Camera* camera) { _camera = camera; }
  // Whether the camera is moving (touches are refused then); the row's camera move unless set.
  void SetCameraMoving(std::function<bool()> moving) { _cameraMoving = std::move(moving); }

  bool IsFlipping() const noexcept { return _isFlipping; }
  bool IsDragging() const noexcept { return _isDragging; }
  bool IsHolding() const noexcept { return _isDragging || _timePressed > _timeToHold; }
  bool IsRestoringRotation() const noexcept { return _isRestoringRotation; }
  bool Flipped() const noexcept { return _flipped; }
  Platform::Transform* ItemToInspect() const { return _itemToInspect.Get(); }
  void SetItemToInspect(Platform::Transform* item) { SetInspectItem(item); }

  void SetInspectItem(Platform::Transform* targetItem);
  void EnableDragInput() { _inputEnabled = true; }
  void DisableDragInput() { _inputEnabled = false; }
  void EnableConditionalDragInput(std::function<bool(bool, Platform::Vector3)> condition) {
    _inputCondition = std::move(condition);
    _conditionalInputEnabled = true;
  }
  void DisableConditionalDragInput() {
    _conditionalInputEnabled = false;
    _inputCondition = nullptr;
  }
  void EnableZooming() { _zoomingEnabled = true; }
  void DisableZooming() { _zoomingEnabled = false; }
  void EnableFlipOnTap() { _flipOnTapEnabled = true; }
  void DisableFlipOnTap() { _flipOnTapEnabled = false; }
  void FlipItem(bool isFrontView, Platform::Transform* item, TimedCallbacks timeOrderedCallbacks, float speed);
  // With isInstantly the item turns to its resting rotation over 0.2 s; without, at once.
  void ResetRotation(bool forceNotFlipped, bool isInstantly);
  void SetFlipped(bool isFlipped) { _flipped = isFlipped; }
  void SetFlippedRotation(Platform::Quaternion rotation) { _flippedRotation = rotation; }
  void SetResetRotation(Platform::Quaternion rotation) { _itemResetRotation = rotation; }
  void SwitchFlipAndResetRotations() { std::swap(_flippedRotation, _itemResetRotation); }
  // The gyroscope is only kept as a reference: the item is never steered by it.
  void EnableGyroscopeInput();
  void DisableGyroscopeInput();
  // Keeps the gyroscope's attitude and the item's local rotation (x and y Euler angles, 0 to
  // 360 degrees) as they are now; called whenever a flip or a spring-back has settled.
  void RemapGyro();
  Platform::Vector2 OriginGyroRotation() const noexcept { return _originGyroRotation; }
  Platform::Vector2 OriginLocalRotation() const noexcept { return _originlocalRotation; }

  void OnPointerDown() { _uiElementCurrentlyClicked = true; }
  void OnPointerUp() { _uiElementCurrentlyClicked = false; }

  // Played by a requested flip (a flip by tap is silent).
  const CardSounds::Sound& FlipSound() const noexcept { return _sfxFlip; }

  // Turns the item by a drag of (dx, dy) pixels.
  void TurnBy(Platform::Vector2 difference);

  float _flipDuration = 0.3f;
  float _rotationSpeed = 0.5f;
  float _maxRotationX = 45.0f, _minRotationX = -45.0f;
  float _maxRotationY = 45.0f, _minRotationY = -45.0f;
  float _maxZoomFOV = 40.0f, _minZoomFOV = 80.0f;
  float _zoomModifier = 0.1f;
  // The lift of a flip: at the profile's peak the item rises by _maxHeight, backs off by
  // _maxDepth and grows by _maxScaleUp. The profile must come back to 0 at the end, since the
  // flip does not put position and scale back afterwards.
  float _maxHeight = 1.0f, _maxDepth = 1.0f, _maxScaleUp = 1.0f;
  Platform::AnimationCurve _flipCurve;
  bool _useFlipAnimationCurve = false;

 private:
  static Platform::Camera* RendererCamera();
  bool OverItem(Platform::Vector2 screenPoint) const;
  void SpringBack();
  void FlipByTap();
  Platform::Routine Restore(Platform::Quaternion goal);
  Platform::Routine Flip(Platform::Ref<Platform::Transform> item, TimedCallbacks callbacks, float speed);
  void StopRoutines();

  CardSounds::Sound _sfxFlip;
  Platform::Camera* _camera = nullptr;
  std::function<bool()> _cameraMoving;
  Platform::Ref<Platform::Transform> _itemToInspect;
  Platform::Vector2 _lastTouchPosition, _originTouchPosition;
  Platform::Vector2 _originGyroRotation, _originlocalRotation;
  bool _hasStartedTouch = false;
  bool _isDragging = false;
  bool _flipped = false;
  bool _isFlipping = false;
  bool _isRestoringRotation = false;
  bool _conditionalInputEnabled = false;
  bool _inputEnabled = false;
  bool _flipOnTapEnabled = true;
  bool _zoomingEnabled = false;
  bool _invalidatedTouch = false;
  float _timePressed = 0.0f;
  std::function<bool(bool, Platform::Vector3)> _inputCondition;
  Platform::RoutineHandle _restoreRoutine, _flipRoutine;
  bool _restoreRunning = false, _flipRunning = false;
  Platform::Quaternion _targetRotation = Platform::Quaternion::identity;
  Platform::Quaternion _flippedRotation = Platform::Quaternion::Euler({0.0f, -180.0f, 0.0f});
  Platform::Quaternion _itemResetRotation = Platform::Quaternion::identity;
  Platform::Vector3 _startingItemScale = Platform::Vector3::one;
  bool _uiElementCurrentlyClicked = true;
};

}  // namespace CardCollection
