/*
 * Update turns each frame's touches into a zoom, a drag or a tap. A drag turns the item through
 * TurnBy, and lifting the finger starts the Restore routine; a tap or a call to FlipItem starts
 * the Flip routine. Both routines aim at one of two resting rotations picked by _flipped, so that
 * flag has to be set before either starts. While _isFlipping is set, touches, drags and new flips
 * are ignored. A stopped routine never reaches its own cleanup, so whoever stops one must also
 * reset the state it left behind.
 */
#include "game/cards/view/ItemInspector.hpp"

#include <array>
#include <algorithm>
#include <cmath>

#include "game/cards/view/CardsRendering.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/input/Gyroscope.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/RaycastHit.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"

namespace CardCollection {

namespace {

void NoItem() { Platform::Console::LogError("[ItemInspector] No item to inspect set"); }

// Euler angles are read as 0 to 360, which a range such as -45 to 45 can't be compared with: 350
// becomes -10, while 180 stays 180.
float Signed(float degrees) { return degrees > 180.0f ? degrees - 360.0f : degrees; }

}  // namespace

// Puts the item back to its front rotation, its starting scale and z 0, keeping x and y. The
// routines and tweens are stopped first, so that none of them can move the item again after the
// reset.
void ItemInspector::OnDisable() {
  Platform::Transform* item = _itemToInspect.Get();
  if (!item) return;
  StopRoutines();
  _isFlipping = false;
  Platform::Tweening::Tween::Kill(item);
  ResetRotation(true, false);
  item->SetLocalScale(_startingItemScale);
  Platform::Vector3 position = item->localPosition();
  item->SetLocalPosition({position.x, position.y, 0.0f});
}

// Clears only the running flags; _isFlipping and _isRestoringRotation are left to the callers.
void ItemInspector::StopRoutines() {
  if (_restoreRunning) StopCoroutine(_restoreRoutine);
  if (_flipRunning) StopCoroutine(_flipRoutine);
  _restoreRunning = _flipRunning = false;
}

void ItemInspector::Update() {
  if (!_inputEnabled && !_conditionalInputEnabled) return;
  if (_isFlipping) return;
  Platform::Touchscreen* screen = Platform::Touchscreen::current();
  // An invalidated touch is forgotten here, in a frame without touches, because the check further
  // down returns before its Ended phase is handled.
  if (!screen || screen->frameTouches().empty()) {
    _hasStartedTouch = false;
    _invalidatedTouch = false;
    return;
  }
  const auto& touches = screen->frameTouches();
  Platform::Camera* zoomed = RendererCamera() ? RendererCamera() : _camera;
  if (touches.size() >= 2 && _zoomingEnabled && zoomed) {
    // Where the fingers were a frame ago is where they are less their movement, so the very
    // frame the second finger moves already zooms.
    const Platform::Touch &a = touches[0], &b = touches[1];
    const float distance = Platform::Vector2::Distance(a.position, b.position);
    const float before = Platform::Vector2::Distance(a.position - a.deltaPosition, b.position - b.deltaPosition);
    // Spreading the fingers narrows the view: from 250 to 300 pixels apart at a modifier of 0.1
    // takes 5 degrees off. _maxZoomFOV is the strongest zoom and so the smaller angle, which makes
    // it the lower bound of the clamp.
    const float fov = zoomed->fieldOfView() - (distance - before) * _zoomModifier;
    zoomed->SetFieldOfView(Platform::Mathf::Clamp(fov, _maxZoomFOV, _minZoomFOV));
    return;
  }
  const Platform::Touch& touch = *screen->firstTouch();
  // The condition is asked every frame, also before a touch has started; a refusal skips all
  // single-touch handling for that frame.
  if (_conditionalInputEnabled && _inputCondition &&
      !_inputCondition(_hasStartedTouch, {_originTouchPosition.x, _originTouchPosition.y, 0.0f}))
    return;
  // A touch that begins off the item stays ignored even if it later slides onto it.
  if (touch.phase == Platform::TouchPhase::Began && !OverItem(touch.position)) _invalidatedTouch = true;
  if (_invalidatedTouch) return;
  switch (touch.phase) {
    case Platform::TouchPhase::Began:
      _isDragging = false;
      _lastTouchPosition = _originTouchPosition = touch.position;
      _hasStartedTouch = true;
      break;
    case Platform::TouchPhase::Moved:
      _timePressed += Platform::Time::unscaledDeltaTime();
      // The last position advances only when the threshold is passed, so slow movement adds up:
      // three moves of 4 pixels in one direction turn the item by 12 on the third. Until then the
      // touch still counts as a tap.
      if (Platform::Vector2::Distance(touch.position, _lastTouchPosition) > 10.0f) {
        _isDragging = true;
        TurnBy(touch.position - _lastTouchPosition);
        _lastTouchPosition = touch.position;
      }
      break;
    case Platform::TouchPhase::Ended:
      // The tap is judged before _isDragging is cleared, and the flip comes before SpringBack,
      // which picks its goal by the side now showing.
      if (_flipOnTapEnabled && !_isDragging) FlipByTap();
      _isDragging = false;
      SpringBack();
      _hasStartedTouch = false;
      _timePressed = 0.0f;
      break;
    // A finger resting still also adds to the time that IsHolding compares with _timeToHold.
    default:
      _timePressed += Platform::Time::unscaledDeltaTime();
      break;
  }
}

Platform::Camera* ItemInspector::RendererCamera() {
  CardsRendering* rendering = CardsRendering::Instance();
  return rendering ? rendering->RenderCamera() : nullptr;
}

bool ItemInspector::OverItem(Platform::Vector2 screenPoint) const {
  if (_cameraMoving ? _cameraMoving() : CardsRendering::Instance() && CardsRendering::Instance()->IsMoveTweening()) return false;
  Platform::Camera* camera = _camera ? _camera : RendererCamera();
  if (!_uiElementCurrentlyClicked || !camera) return false;
  Platform::Transform* item = _itemToInspect.Get();
  if (!item) return false;
  std::array<Platform::RaycastHit, 10> hits;
  const int count = Platform::Physics::RaycastNonAlloc(camera->ScreenPointToRay({screenPoint.x, screenPoint.y, 0.0f}), hits,
                                                       Platform::Mathf::Infinity, Platform::Physics::AllLayers,
                                                       Platform::QueryTriggerInteraction::Collide);
  // Hits come in no particular order, so all of them are checked. A collider counts on the item
  // itself or on a direct child, not deeper down.
  for (int i = 0; i < count; ++i) {
    Platform::Transform* hit = hits[static_cast<std::size_t>(i)].transform();
    if (hit && (hit == item || hit->parent() == item)) return true;
  }
  return false;
}

void ItemInspector::TurnBy(Platform::Vector2 difference) {
  Platform::Transform* item = _itemToInspect.Get();
  if (!item) {
    NoItem();
    return;
  }
  if (_isFlipping) return;
  const Platform::Vector3 euler = item->localEulerAngles();
  // With the back showing, the vertical drag is reversed.
  const float tilt = Platform::Mathf::Clamp(Signed(euler.x) + difference.y * _rotationSpeed * (_flipped ? -1.0f : 1.0f),
                                            _minRotationX, _maxRotationX);
  // Around the back the angle stays in 0 to 360 and the limits shift by 180, giving 135 to 225 by
  // default. Signed values would jump there, from 180 to -179.
  const float y = _flipped ? euler.y : Signed(euler.y);
  const float shift = _flipped ? 180.0f : 0.0f;
  const float turn = Platform::Mathf::Clamp(y - difference.x * _rotationSpeed, _minRotationY + shift, _maxRotationY + shift);
  // Each call goes a tenth of the way to the target: 20 pixels at speed 0.5 aim 10 degrees further
  // and turn the item by about 1.
  item->SetLocalRotation(Platform::Quaternion::Lerp(item->localRotation(), Platform::Quaternion::Euler(tilt, turn, 0.0f), 0.1f));
}

void ItemInspector::SpringBack() {
  if (_isFlipping) return;
  if (_restoreRunning) StopCoroutine(_restoreRoutine);
  _restoreRoutine = StartCoroutine(Restore(_flipped ? _flippedRotation : _itemResetRotation));
  _restoreRunning = true;
}

Platform::Routine ItemInspector::Restore(Platform::Quaternion goal) {
  Platform::Transform* item = _itemToInspect.Get();
  if (!item) {
    NoItem();
    _restoreRunning = false;
    co_return;
  }
  _isRestoringRotation = true;
  const Platform::Quaternion start = item->localRotation();
  // The loop ends before the fraction reaches 1, so the exact goal is set after it; a duration of
  // 0 goes straight there. The item is looked up again after each wait, as it may be gone by then.
  for (float elapsed = 0.0f; elapsed < _flipDuration; elapsed += Platform::Time::unscaledDeltaTime()) {
    if (!(item = _itemToInspect.Get())) break;
    item->SetLocalRotation(Platform::Quaternion::Slerp(start, goal, elapsed / _flipDuration));
    co_await Platform::WaitForNextFrame{};
  }
  if ((item = _itemToInspect.Get())) {
    item->SetLocalRotation(goal);
    RemapGyro();
  }
  _isRestoringRotation = false;
  _restoreRunning = false;
}

void ItemInspector::FlipByTap() {
  if (_isFlipping) return;
  if (_restoreRunning) StopCoroutine(_restoreRoutine);
  _restoreRunning = false;
  // Restore was stopped before it could clear this itself.
  _isRestoringRotation = false;
  _flipped = !_flipped;
  if (_flipRunning) StopCoroutine(_flipRoutine);
  _flipRoutine = StartCoroutine(Flip(_itemToInspect, {}, 1.0f));
  _flipRunning = true;
}

// A request made during a flip is dropped together with its callbacks. Without an item given, the
// inspected one is flipped.
void ItemInspector::FlipItem(bool isFrontView, Platform::Transform* item, TimedCallbacks callbacks, float speed) {
  if (_isFlipping) return;
  _flipped = !isFrontView;
  if (_flipRunning) StopCoroutine(_flipRoutine);
  _flipRoutine = StartCoroutine(Flip(item ? Platform::Ref<Platform::Transform>(item) : _itemToInspect, std::move(callbacks), speed));
  _flipRunning = true;
  CardSounds::Play(_sfxFlip, "_sfxFlip");
}

Platform::Routine ItemInspector::Flip(Platform::Ref<Platform::Transform> target, TimedCallbacks callbacks, float speed) {
  if (!target) {
    NoItem();
    _flipRunning = false;
    co_return;
  }
  _isFlipping = true;
  const Platform::Quaternion goal = _flipped ? _flippedRotation : _itemResetRotation;
  const Platform::Quaternion start = target->localRotation();
  const Platform::Vector3 startPosition = target->localPosition();
  const Platform::Vector3 startScale = target->localScale();
  std::size_t pending = 0;
  float elapsed = 0.0f;
  while (elapsed <= _flipDuration) {
    // Speed scales the time that passes: at 2, a flip of 0.3 s takes 0.15 s.
    elapsed += Platform::Time::unscaledDeltaTime() * speed;
    const float progress = elapsed / _flipDuration;
    if (!target) break;
    if (_useFlipAnimationCurve) {
      const float lift = _flipCurve.Evaluate(progress);
      target->SetLocalPosition(startPosition + Platform::Vector3{0.0f, lift * _maxHeight, lift * _maxDepth});
      target->SetLocalScale(startScale + Platform::Vector3::one * (lift * _maxScaleUp));
    }
    target->SetLocalRotation(Platform::Quaternion::Slerp(start, goal, std::min(progress, 1.0f)));
    // Callback times are fractions of the flip and must be in ascending order, since a later entry
    // waits for the one before it. A long frame can fire several at once, and the last pass goes
    // beyond 1, so an entry at 1 still fires.
    while (pending < callbacks.size() && progress >= callbacks[pending].first) {
      if (callbacks[pending].second) callbacks[pending].second();
      ++pending;
    }
    if (elapsed > _flipDuration) break;
    co_await Platform::WaitForNextFrame{};
  }
  if (target) {
    target->SetRotation(goal);
    // Flipping some other item leaves the gyroscope reference as it was.
    if (target.Get() == _itemToInspect.Get()) RemapGyro();
  }
  _isFlipping = false;
  _flipRunning = false;
}

void ItemInspector::EnableGyroscopeInput() {
  if (!Platform::Gyroscope::isSupported()) return;
  Platform::Gyroscope::SetEnabled(true);
  RemapGyro();
}

void ItemInspector::DisableGyroscopeInput() {
  if (Platform::Gyroscope::isSupported()) Platform::Gyroscope::SetEnabled(false);
}

void ItemInspector::RemapGyro() {
  Platform::Transform* item = _itemToInspect.Get();
  if (!item) {
    NoItem();
    return;
  }
  if (!Platform::Gyroscope::isSupported()) return;
  const Platform::Vector3 attitude = Platform::Gyroscope::attitude().eulerAngles();
  const Platform::Vector3 local = item->localEulerAngles();
  _originGyroRotation = {attitude.x, attitude.y};
  _originlocalRotation = {local.x, local.y};
}

void ItemInspector::ResetRotation(bool forceNotFlipped, bool isInstantly) {
  Platform::Transform* item = _itemToInspect.Get();
  if (!item) {
    NoItem();
    return;
  }
  if (forceNotFlipped) _flipped = false;
  const Platform::Quaternion goal = _flipped ? _flippedRotation : _itemResetRotation;
  // The tween ignores the time scale, so it also finishes while the game is paused.
  if (isInstantly)
    Platform::Tweening::DORotateQuaternion(*item, goal, 0.2f).SetUpdate(true);
  else
    item->SetRotation(goal);
}

void ItemInspector::SetInspectItem(Platform::Transform* targetItem) {
  const bool wasFlipping = _isFlipping;
  StopRoutines();
  // Taken after the routines stop; OnDisable restores this scale.
  _startingItemScale = targetItem ? targetItem->localScale() : Platform::Vector3::one;
  Platform::Transform* outgoing = _itemToInspect.Get();
  // The outgoing item is tidied up only when a different one replaces it; passing null or the same
  // item leaves it as it stands. _flipped is kept, so the new item takes over the side that was
  // showing.
  if (outgoing && targetItem && outgoing != targetItem) {
    if (wasFlipping) {
      outgoing->SetLocalScale(Platform::Vector3::one);
      const Platform::Vector3 position = outgoing->localPosition();
      outgoing->SetLocalPosition({position.x, position.y, 0.0f});
    }
    _isFlipping = _isRestoringRotation = _isDragging = false;
    outgoing->SetRotation(_flipped ? _flippedRotation : _itemResetRotation);
  }
  _isFlipping = false;
  _itemToInspect = targetItem;
}

}  // namespace CardCollection
