/*
 * Drives several independent props, each from its own Start and per-frame update. The camera eases
 * towards the ship, while the mover and spinner write their transform from values they keep
 * themselves. They share no state with one another.
 */
#include "game/presentation/props/SmallProps.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "game/presentation/effects/Pictures.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/math/Random.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"

namespace SKV {

using Platform::Quaternion;
using Platform::Vector3;

// It only turns to look at the player: where no picture is ever taken nobody sees it turn.
void SecurityCamera::Awake() {
  if (!Pictures::Taken()) WantUpdates(false);
}

void SecurityCamera::Update() {
  if (!m_localShip)
    if (auto* ships = GameManager::Get<Managers::ShipManager>()) m_localShip = ships->m_playerShip.Get();
  NetworkedShip* ship = m_localShip.Get();
  if (!ship) return;
  Platform::Transform& own = transform();
  const Vector3 to = ship->transform().position() - own.position();
  if (to.sqrMagnitude() == 0.0f) return;
  const Quaternion look = Quaternion::LookRotation(to, Vector3::up);
  // Multiplying on the right turns about the camera's own up axis, so at 90 its forward axis
  // settles a quarter turn away from the ship.
  const Quaternion wanted = look * Quaternion::AngleAxis(m_rotateYOffset, Vector3::up);
  own.SetRotation(Quaternion::Slerp(own.rotation(), wanted, m_rotateSpeed * Platform::Time::deltaTime()));
}

void RandomObject::Start() {
  if (options.empty()) return;
  const auto& chosen = options[static_cast<std::size_t>(Platform::Random::Range(0, static_cast<int>(options.size())))];
  // The other options are not switched off, so they must start inactive if only one is to show.
  if (Platform::GameObject* object = chosen.Get()) object->SetActive(true);
}

void Mover::Start() {
  startPos = transform().position();
  // curveStart is a fraction of the period: 0.25 with a period of 4 starts one second in.
  timer = curveStart * time;
}

void Mover::Update() {
  timer += Platform::Time::deltaTime();
  // Subtracting keeps the overshoot, so 4.01 in a period of 4 carries on at 0.01 and the rhythm
  // does not slip.
  if (timer >= time) timer -= time;
  const float phase = time > 0.0f ? Platform::Mathf::Clamp01(timer / time) : 0.0f;
  // Always measured from startPos, so errors do not build up.
  transform().SetPosition(startPos + axis * displacement * motionCurve.Evaluate(phase));
}

void Spinner::Start() { lastRot = transform().rotation(); }

void Spinner::Update() {
  // This test and its opposite in LateUpdate let just one of the two turn the object per frame.
  if (!useLateUpdate) Spin();
}

void Spinner::LateUpdate() {
  if (useLateUpdate) Spin();
}

void Spinner::Spin() {
  lastRot = lastRot * Quaternion::AngleAxis(speed * Platform::Time::deltaTime(), Axis);
  transform().SetRotation(lastRot);
  lastRot = transform().rotation();
}

void EntityShadows::Start() { sprite = GetComponent<Platform::SpriteRenderer>(); }

void EntityShadows::Update() {
  if (sprite && !sprite->enabled()) sprite->SetEnabled(true);
}

}  // namespace SKV
