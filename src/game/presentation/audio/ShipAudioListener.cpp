/*
 * Keeps one listener object per engine and moves it every frame along the line between a ship and
 * its camera. Awake claims the engine's slot, Init hands over the two objects to follow, and
 * Update leaves the listener where it is until both can be reached.
 */
#include "game/presentation/audio/ShipAudioListener.hpp"

#include <cmath>

#include "game/race/ship/Ship.hpp"
#include "game/race/visuals/IThrustsCamera.hpp"
#include "platform/engine/audio/AudioListener.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Quaternion.hpp"

namespace SKV {

namespace {
// One listener per device: each simulated device of a process has its own engine.
const Platform::EngineLocal<Platform::Ref<ShipAudioListener>> s_instance;

Platform::Ref<ShipAudioListener>& TheInstance() { return s_instance.Get(); }
}  // namespace

ShipAudioListener* ShipAudioListener::Instance() {
  const Platform::Ref<ShipAudioListener>* instance = s_instance.Find();
  return instance ? instance->Get() : nullptr;
}

void ShipAudioListener::Awake() {
  // A later copy removes its whole object and returns before it can take the slot or add an audio
  // listener of its own.
  if (ShipAudioListener* first = Instance(); first && first != this) {
    Destroy(&gameObject());
    return;
  }
  TheInstance() = this;
  DontDestroyOnLoad(&gameObject());
  if (!gameObject().GetComponent<Platform::AudioListener>()) gameObject().AddComponent<Platform::AudioListener>();
}

void ShipAudioListener::OnDestroy() {
  // A rejected copy is destroyed as well, and it must leave the first one's entry in place.
  if (Instance() == this) TheInstance() = nullptr;
}

void ShipAudioListener::Init(Ship* ship, IThrustsCamera* camera) {
  m_ship = ship;
  m_thrustCam = camera;
  m_cameraObject = camera ? camera->_cameraObject : Platform::Ref<Platform::GameObject>();
}

void ShipAudioListener::Update() {
  Ship* ship = m_ship.Get();
  Platform::GameObject* camera = m_cameraObject.Get();
  if (!ship || !camera) return;
  const Platform::Vector3 shipPosition = ship->transform().position();
  const Platform::Vector3 cameraPosition = camera->transform().position();
  const float tether = Platform::Mathf::Clamp01(m_tetherPoint);
  // Tether 0 is the ship and 1 the camera: with the ship at z 0, the camera at z -8 and a tether
  // of 0.5, the listener sits at z -4.
  transform().SetPosition(shipPosition + (cameraPosition - shipPosition) * tether);
  const Platform::Vector3 forward = camera->transform().forward();
  // The camera's pitch and roll drop out here; a forward of (1, 0, 0) gives a yaw of 90 degrees.
  const float yaw = std::atan2(forward.x, forward.z) * Platform::Mathf::Rad2Deg;
  transform().SetRotation(Platform::Quaternion::Euler(0.0f, yaw, 0.0f));
}

}  // namespace SKV
