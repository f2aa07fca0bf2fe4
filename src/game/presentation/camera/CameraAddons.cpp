/*
 * Runs the camera effects as coroutines that outlive the calls starting them. The rig effects hold
 * the rig through a Ref and look it up again before each write, because it can go away between
 * frames. Rocking keeps its swing in _currentShake and _targetShake, which also decide whether a
 * new hit may replace the running one, while the whirlpool shares one strength that further kicks
 * add to. The rocking, sustained and whirlpool routines write a neutral value to a live rig before
 * they end, so the view is not left tilted or shifted.
 */
#include "game/presentation/camera/CameraAddons.hpp"

#include <cmath>
#include <utility>

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV {

using Platform::Mathf;
using Platform::Vector3;

namespace {

// Each device has its own camera rig.
const Platform::EngineLocal<Platform::Ref<CameraAddons>> s_instance;

// Drops the height, so that directions compare by heading alone whatever the camera's pitch.
Vector3 Flat(Vector3 v) { return Vector3::Normalize(Vector3(v.x, 0.0f, v.z)); }

}  // namespace

CameraAddons* CameraAddons::Instance() {
  const Platform::Ref<CameraAddons>* addons = s_instance.Find();
  return addons ? addons->Get() : nullptr;
}

void CameraAddons::Awake() {
  s_instance.Get() = this;
  _shipManager = GameManager::Get<Managers::ShipManager>();
}

void CameraAddons::OnDestroy() {
  // A newer instance takes over the slot in Awake, so an older one destroyed after that must not
  // clear it.
  if (Platform::Ref<CameraAddons>* addons = s_instance.Find(); addons && *addons == this) addons->Reset();
}

IThrustsCamera* CameraAddons::LocalRig() const {
  // Each link can be missing, for instance before the player's ship exists, and a gap anywhere
  // gives null.
  NetworkedShip* local = _shipManager ? _shipManager->m_playerShip.Get() : nullptr;
  Ship* ship = local ? local->shipControl.Get() : nullptr;
  return ship ? ship->m_camera.Get() : nullptr;
}

// --- rocking ---------------------------------------------------------------------------------------

void CameraAddons::DirectionShake(IThrustsCamera* rig, float tilt, Vector3 from) {
  const Platform::Camera* camera = Platform::Camera::main();
  NetworkedShip* local = _shipManager ? _shipManager->m_playerShip.Get() : nullptr;
  if (!camera || !local) return;
  const Vector3 forward = Flat(camera->transform().forward());
  const Vector3 right = Flat(camera->transform().right());
  // Points from the hit to the ship, the way the ship is pushed. A hit from straight behind gives
  // f = 1 and r = 0, hence the axis (-1, 0, 0) of VerticalShake; one from the left gives r = 1 and
  // the axis (0, 0, 1) of HorizontalShake.
  const Vector3 direction = Flat(local->transform().position() - from);
  const float f = Vector3::Dot(forward, direction);
  const float r = Vector3::Dot(right, direction);
  // A hit along the view pitches it, a hit from the side rolls it.
  DirectionMain(rig, tilt, Vector3::Normalize(Vector3(-f, 0.0f, r)));
}

void CameraAddons::VerticalShake(IThrustsCamera* rig, float tilt) { DirectionMain(rig, tilt, Vector3(-1.0f, 0.0f, 0.0f)); }

void CameraAddons::HorizontalShake(IThrustsCamera* rig, float tilt) {
  DirectionMain(rig, tilt, Vector3(0.0f, 0.0f, 1.0f));
}

void CameraAddons::DirectionMain(IThrustsCamera* rig, float tilt, Vector3 axis) {
  // A stronger rocking is under way.
  if (std::fabs(tilt) < std::fabs(_targetShake)) return;
  // _currentShake survives the stop, so the new rocking starts from the present angle instead of
  // zero. The target shrinks with each swing: right after a tilt of 5 a tilt of 4 is turned away,
  // but it gets through once the target is down to 3.
  StopCoroutine(_directionShake);
  _directionShake = StartCoroutine(DirectionRoutine(rig, tilt, axis));
}

Platform::Routine CameraAddons::DirectionRoutine(Platform::Ref<IThrustsCamera> rig, float tilt, Vector3 axis) {
  constexpr float kPeriod = 0.1f;
  float periodTimer = 0.0f;
  _targetShake = -tilt;
  while (true) {
    if (_targetShake == 0.0f && _currentShake == 0.0f) co_return;
    const float frame = Platform::Time::deltaTime();
    periodTimer += frame;
    if (periodTimer >= kPeriod) {
      // Swing to the other side at 50 to 60 % of the last swing.
      periodTimer = 0.0f;
      // A tilt of 5 aims at -5 first, a tenth of a second later at 2.5 to 3, then at -1.25 to
      // -1.8, until a target below 0.1 becomes 0.
      _targetShake = std::fabs(_targetShake) < 0.1f ? 0.0f : -_targetShake * Platform::Random::Range(0.5f, 0.6f);
    }
    _currentShake = Mathf::Lerp(_currentShake, _targetShake, 10.0f * frame);
    // The blend only creeps towards zero, while the loop ends on an exact zero, so small angles
    // are snapped. The write below then puts the rig level before the routine returns.
    if (std::fabs(_currentShake) < 0.1f) _currentShake = 0.0f;
    if (IThrustsCamera* camera = rig.Get()) camera->DirectionShake = Platform::Quaternion::AngleAxis(_currentShake, axis);
    co_await Platform::WaitForNextFrame{};
  }
}

// --- sustained shake ---------------------------------------------------------------------------------

void CameraAddons::SustainedShake(float shake, float duration, float frequency, float delay) {
  // The duration is captured by value because the routine runs on after this call has returned.
  StartCoroutine(SustainedRoutine(shake, [duration](float timer) { return timer < duration; }, frequency, delay));
}

// An empty function counts as off, since calling one would throw.
void CameraAddons::SustainedShake(float shake, std::function<bool()> isOn, float frequency, float delay) {
  StartCoroutine(SustainedRoutine(
      shake, [isOn = std::move(isOn)](float) { return isOn && isOn(); }, frequency, delay));
}

Platform::Routine CameraAddons::SustainedRoutine(float shake, std::function<bool(float)> isOn, float frequency,
                                                 float delay) {
  // The rig is chosen before the delay, so the effect stays with the rig that was current when it
  // was asked for.
  Platform::Ref<IThrustsCamera> rig = LocalRig();
  if (delay > 0.0f) co_await Platform::WaitForSeconds{delay};
  float timer = 0.0f;
  while (isOn(timer)) {
    timer += Platform::Time::deltaTime();
    const float x = timer * frequency;
    // The fractional part replays the curve from 0 to 1, frequency times a second: at frequency 2
    // and 0.75 s, x is 1.5 and the curve is read at 0.5.
    if (IThrustsCamera* camera = rig.Get()) camera->SustainedShake = sustainCurve.Evaluate(x - std::floor(x)) * shake;
    co_await Platform::WaitForNextFrame{};
  }
  // Clears the last value written, which the rig would otherwise keep after the effect is over.
  if (IThrustsCamera* camera = rig.Get()) camera->SustainedShake = 0.0f;
}

// --- whirlpool ---------------------------------------------------------------------------------------

void CameraAddons::WhirlpoolShake(IThrustsCamera* rig, float shake, float decay) {
  // Two kicks within one wobble's life add up instead of starting a second wobble.
  if (_whirlpoolRunning) {
    // The kick joins the running wobble, whose own rig and decay stay in force.
    _currentWhirlpool += shake;
    return;
  }
  StartCoroutine(WhirlpoolRoutine(rig, shake, decay));
}

Platform::Routine CameraAddons::WhirlpoolRoutine(Platform::Ref<IThrustsCamera> rig, float shake, float decay) {
  _whirlpoolRunning = true;
  float angle = 0.0f;
  _currentWhirlpool = shake;
  while (_currentWhirlpool != 0.0f) {
    const float frame = Platform::Time::deltaTime();
    // Three full turns a second; the strength below is the radius of the circle.
    angle += 1080.0f * frame;
    // Half a second takes off the share given by decay at any frame rate: with 0.5, half is left
    // after 0.5 s and a quarter after 1 s.
    _currentWhirlpool *= std::pow(1.0f - decay, 2.0f * frame);
    // Decay alone may never reach zero, and both the loop's end and the rig's return to no offset
    // depend on it.
    if (_currentWhirlpool < 0.01f) _currentWhirlpool = 0.0f;
    if (IThrustsCamera* camera = rig.Get()) {
      const float radians = angle * Mathf::Deg2Rad;
      camera->WhirlpoolShake =
          Vector3(-std::cos(radians) * _currentWhirlpool, std::sin(radians) * _currentWhirlpool, 0.0f);
    }
    co_await Platform::WaitForNextFrame{};
  }
  _whirlpoolRunning = false;
}

// --- field of view and position offsets ------------------------------------------------------------

void CameraAddons::FovOffest(float duration, const Platform::AnimationCurve& curve, float multiplier) {
  StartCoroutine(FovRoutine(duration, curve));
}

// The curve is taken by value because a reference could dangle once the caller has returned and
// the routine is still waiting.
Platform::Routine CameraAddons::FovRoutine(float duration, Platform::AnimationCurve curve) {
  Platform::Ref<IThrustsCamera> rig = LocalRig();
  if (!rig) {
    Platform::Console::LogWarning("Warning: trying to offset fov of camera before it is init", this);
    co_return;
  }
  float timer = 0.0f;
  while (timer < duration) {
    timer += Platform::Time::deltaTime();
    co_await Platform::WaitForNextFrame{};
  }
  if (IThrustsCamera* camera = rig.Get()) camera->fovOffset = curve.Evaluate(1.0f);
}

void CameraAddons::PositionOffset(IThrustsCamera* rig, IRacer* racer, const Platform::AnimationCurve& curve,
                                  float offset, float duration) {
  StartCoroutine(PositionRoutine(curve, offset, duration));
}

Platform::Routine CameraAddons::PositionRoutine(Platform::AnimationCurve curve, float offset, float duration) {
  float timer = 0.0f;
  while (timer < duration) {
    timer += Platform::Time::deltaTime();
    // The last frame can overshoot the duration, so progress is held at 1. With a duration of 2, a
    // timer of 0.5 reads the curve at 0.25. A duration of zero skips the loop and so never
    // divides.
    _positionOffset = curve.Evaluate(Mathf::Clamp01(timer / duration)) * offset;
    co_await Platform::WaitForNextFrame{};
  }
  _positionOffset = 0.0f;
}

}  // namespace SKV
