/*
 * Turns a display stand about its vertical axis, from a finger or mouse drag, the momentum left by
 * it, a slow idle spin or a requested target angle. Each update goes through Step, which reads
 * input, moves towards a target, spins and then lets the momentum decay. A drag starts only on the
 * touch area, which is a collider in the scene or an interface image. While dragging, the stand
 * follows the pointer and recent speeds are averaged; on release that average becomes the
 * momentum.
 */
#include "game/menus/display/SpinningModel.hpp"

#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/StateManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/physics/Collider.hpp"
#include "platform/engine/physics/Physics.hpp"
#include "platform/engine/physics/RaycastHit.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/events/EventSystem.hpp"
#include "platform/engine/ui/events/GraphicRaycaster.hpp"
#include "platform/engine/ui/events/PointerEventData.hpp"

namespace SKV {

using Platform::Vector2;
using Platform::Vector3;

void SpinningModel::Start() {
  FindRaycaster();
  // Starts at full speed; the slow build-up in Spin applies only after a drag.
  _currentRotateSpeed = rotateSpeed;
}

void SpinningModel::Update() { Step(Platform::Time::deltaTime()); }

void SpinningModel::FindRaycaster() {
  Platform::UI::Image* image = raycastTarget.Get();
  _raycaster = image ? image->GetComponentInParent<Platform::UI::GraphicRaycaster>(true) : nullptr;
}

void SpinningModel::UpdateRaycastTarget(Platform::UI::Image* image) {
  raycastTarget = image;
  FindRaycaster();
}

void SpinningModel::UpdateCanSpin(bool canSpin) {
  _canSpin = canSpin;
  // Dropping the delay and restoring full speed lets the idle spin resume at once, even just after
  // a drag.
  _spinDelay = 0.0f;
  _currentRotateSpeed = rotateSpeed;
}

void SpinningModel::SetRotation(float degrees) {
  transform().SetLocalRotation(Platform::Quaternion::Euler(0.0f, degrees, 0.0f));
}

void SpinningModel::SetTargetRotation(float degrees) {
  _targetRotation = degrees;
  // Step does not clear this on arrival, so the stand keeps being drawn to the angle until
  // StartPan clears it.
  _animateToTarget = true;
}

float SpinningModel::Angle() const { return transform().localEulerAngles().y; }

void SpinningModel::NewModel(Platform::GameObject* model) {
  // A null model is ignored and the current one stays. The previous model is neither hidden nor
  // destroyed here; that is up to the caller.
  if (!model) return;
  _displayModel = model;
  model->SetActive(true);
  model->transform().SetParent(&transform(), false);
  model->transform().SetLocalPosition(Vector3::zero);
  model->transform().SetLocalRotation(Platform::Quaternion::identity);
  model->transform().SetLocalScale(Vector3::one);
}

Vector3 SpinningModel::WorldSpacePoint(Vector2 screenPoint) const {
  // A fixed depth of 1 makes drag distances independent of how far away the stand is. Without a
  // main camera, the screen coordinates are used as they are.
  const Platform::Camera* camera = Platform::Camera::main();
  return camera ? camera->ScreenToWorldPoint(Vector3(screenPoint.x, screenPoint.y, 1.0f))
                : Vector3(screenPoint.x, screenPoint.y, 1.0f);
}

void SpinningModel::Step(float deltaTime) {
  // 1-2. A stand without a touch area neither reacts nor turns.
  if (!_raycaster && raycastTarget) FindRaycaster();
  if (!_raycaster && !colliderRaycastTarget) return;
  // 3. Input, or the end of a drag while panning is off.
  if (_canPan)
    HandleInput(deltaTime);
  else if (_panning)
    EndPan();
  // 4. Turning to a target.
  if (_animateToTarget) {
    const Platform::Quaternion target = Platform::Quaternion::Euler(0.0f, _targetRotation, 0.0f);
    // Each step covers a fraction of the angle that remains, so the turn is fast at first and
    // eases in. At a fraction of 0.1, 90 degrees left becomes about 81, then about 73.
    transform().SetLocalRotation(Platform::Quaternion::Lerp(transform().localRotation(), target, deltaTime * TargetRotationSpeed));
  }
  // 5. Spin.
  if (_displayModel) Spin(deltaTime);
  // 6. Momentum decays.
  if (_rotateVelocity != 0.0f) _rotateVelocity *= 1.0f / (1.0f + deltaTime * rotateFriction);
}

void SpinningModel::HandleInput(float deltaTime) {
  const Platform::Touchscreen* touches = Platform::Touchscreen::current();
  // Any touch this frame takes precedence and the mouse is not read. Only the first touch counts.
  if (touches && !touches->frameTouches().empty()) {
    const Platform::Touch& touch = touches->frameTouches().front();
    switch (touch.phase) {
      case Platform::TouchPhase::Began: StartPan(touch.position); break;
      case Platform::TouchPhase::Moved:
      case Platform::TouchPhase::Stationary:
        // A finger that landed elsewhere has started no pan, so sliding onto the model does
        // nothing.
        if (_panning) ContinuePan(touch.position, deltaTime);
        break;
      default:
        if (_panning) EndPan();
        break;
    }
    return;
  }
  const Platform::Mouse* mouse = Platform::Mouse::current();
  if (!mouse) return;
  const auto& left = mouse->button(Platform::MouseButton::Left);
  if (left.wasPressedThisFrame())
    StartPan(mouse->position());
  else if (left.isPressed()) {
    if (_panning) ContinuePan(mouse->position(), deltaTime);
  } else if (_panning)
    EndPan();
}

bool SpinningModel::HitsTarget(Vector2 point) const {
  Platform::UI::EventSystem* events = Platform::UI::EventSystem::current();
  // With a collider and a main camera, the answer comes from the scene alone; the image is tested
  // only when one of them is missing.
  if (Platform::Collider* collider = colliderRaycastTarget.Get()) {
    const Platform::Camera* camera = Platform::Camera::main();
    if (camera) {
      // An interface element in front of the model takes the touch.
      if (events) {
        Platform::UI::PointerEventData probe(events);
        const Platform::Mouse* mouse = Platform::Mouse::current();
        probe.position = mouse ? mouse->position() : point;
        std::vector<Platform::UI::RaycastResult> hits;
        events->RaycastAll(probe, hits);
        if (!hits.empty()) return false;
      }
      Platform::RaycastHit hit;
      // The ray reports its nearest hit, so another collider in front of the stand blocks the
      // drag.
      return Platform::Physics::Raycast(camera->ScreenPointToRay(Vector3(point.x, point.y, 0.0f)), hit, 1000.0f) &&
             hit.collider.Get() == collider;
    }
  }
  Platform::UI::Image* image = raycastTarget.Get();
  Platform::UI::GraphicRaycaster* raycaster = _raycaster.Get();
  if (!image || !raycaster || !events) return false;
  Platform::UI::PointerEventData probe(events);
  probe.position = point;
  std::vector<Platform::UI::RaycastResult> hits;
  raycaster->Raycast(probe, hits);
  // The image may be anywhere in the hit list; it need not be the topmost element.
  for (const auto& hit : hits)
    if (hit.gameObject.Get() == &image->gameObject()) return true;
  return false;
}

void SpinningModel::StartPan(Vector2 point) {
  // A miss returns before anything is reset, so a coasting or turning stand carries on. A hit
  // stops it under the finger.
  if (_panning || !HitsTarget(point)) return;
  _initialPosition = point;
  _panning = true;
  _animateToTarget = false;
  _rotateVelocity = 0.0f;
  _panVelocity = 0.0f;
  _averageVelocities.clear();
  _totalVelocity = 0.0f;
}

void SpinningModel::ContinuePan(Vector2 point, float deltaTime) {
  _spinDelay = SpinDelayReset;
  _rotateVelocity = 0.0f;
  // Only the horizontal movement turns the stand.
  const Vector2 previous(_initialPosition.x, point.y);
  const float distance = Vector3::Distance(WorldSpacePoint(previous), WorldSpacePoint(point));
  Managers::StateManager* states = GameManager::StateManager();
  const float gain = states && states->IsInState(EMenusState::Hub) ? m_panRatioMenu : m_panRatioGarage;
  float delta = distance * gain;
  // The distance has no sign, so the direction comes from comparing x: a move to the right turns
  // the stand by a negative angle.
  if (point.x > previous.x) delta = -delta;
  const float sample = delta * 0.5f;
  _totalVelocity += sample;
  _averageVelocities.insert(_averageVelocities.begin(), sample);
  if (_averageVelocities.size() > static_cast<std::size_t>(MaxVelocities)) {
    // The newest sample is at the front, so after the insert the oldest sits at index
    // MaxVelocities and must leave the sum before it is erased. With a limit of 3 and samples 6,
    // 4, 2, adding 8 gives a sum of 20, less 2 is 18, and the average is 6.
    _totalVelocity -= _averageVelocities[MaxVelocities];
    _averageVelocities.erase(_averageVelocities.begin() + MaxVelocities);
  }
  _panVelocity = _totalVelocity / static_cast<float>(_averageVelocities.size());
  _initialPosition = point;
  transform().Rotate(Vector3::up, delta * deltaTime);
}

void SpinningModel::EndPan() {
  _panning = false;
  // Using the average rather than the last sample keeps a jerk at release from deciding the speed.
  // Step then divides it by 1 + deltaTime * rotateFriction on each pass, so it shrinks without
  // changing sign; a product of 1 halves it.
  _rotateVelocity = _panVelocity;
  _averageVelocities.clear();
  _totalVelocity = 0.0f;
}

void SpinningModel::Spin(float deltaTime) {
  float rate = 0.0f;
  if (!_panning) {
    rate = _rotateVelocity;
    if (_canSpin) {
      if (_spinDelay > 0.0f) {
        // Held back until the coasting has slowed and a second has passed.
        _currentRotateSpeed = 0.0f;
        // The countdown waits until the momentum is at 8 degrees per second or less, so a hard
        // flick delays the idle spin for longer.
        if (std::fabs(_rotateVelocity) <= 8.0f) _spinDelay -= deltaTime;
      } else {
        // Gains 10 degrees per second each second up to rotateSpeed: a rotateSpeed of 20 is
        // reached two seconds after the delay ends.
        _currentRotateSpeed = std::min(rotateSpeed, _currentRotateSpeed + 10.0f * deltaTime);
        rate += _currentRotateSpeed;
      }
    }
  }
  // While dragging the rate is zero, because ContinuePan has already turned the stand.
  transform().Rotate(Vector3::up, rate * deltaTime);
}

}  // namespace SKV
