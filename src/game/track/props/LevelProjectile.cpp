/*
 * Places a shot by its age and switches its sprite, collider and shadow on and off together.
 * `Activate` sets the start, velocity and life, `Update` counts the life down, and `Deactivate`
 * leaves the object in place for reuse. In a networked session a distance test against the other
 * racers destroys the whole object instead.
 */
#include "game/track/props/LevelProjectile.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/rendering/Camera.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/physics/SphereCollider.hpp"
#include "platform/engine/rendering/SpriteRenderer.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Vector3;

namespace {

bool NetworkOn() {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  return network && network->IsNetworked();
}

}  // namespace

void LevelProjectile::Activate(Vector3 _pos, Vector3 _dir, float _life, float _speed) {
  transform().SetPosition(_pos);
  isActive = true;
  if (auto* sprite = spriteRenderer.Get()) sprite->SetEnabled(true);
  speed = _dir * _speed;
  life = startLife = _life;
  startPos = _pos;
  if (auto* collider = sphereCollider.Get()) collider->SetEnabled(true);
  if (auto* shadow = fakeShadow.Get()) shadow->SetActive(true);
}

void LevelProjectile::Deactivate() {
  isActive = false;
  if (auto* sprite = spriteRenderer.Get()) sprite->SetEnabled(false);
  if (auto* collider = sphereCollider.Get()) collider->SetEnabled(false);
  if (auto* shadow = fakeShadow.Get()) shadow->SetActive(false);
}

void LevelProjectile::Update() {
  if (!isActive) return;
  auto* sprite = spriteRenderer.Get();
  if (Platform::Camera* camera = Platform::Camera::main(); camera && sprite)
    sprite->transform().SetRotation(camera->transform().rotation());

  if (life > 0.0f) {
    life -= Platform::Time::deltaTime();
    // Computed from the start each frame, so errors don't add up: at 10 units per second with 0.5
    // of 1 second left, the shot is 5 units out. The last step may run slightly past the end of
    // the life; hiding follows on the next update.
    transform().SetPosition(startPos + speed * (startLife - life));
  } else {
    Deactivate();
  }

  if (NetworkOn() && HitsRemoteRacer()) Destroy(&gameObject());
}

// Compares distances to every loaded racer but the local player's. The reach is one and a half
// collider radii, so 3 units for a radius of 2; without a collider nothing is hit.
bool LevelProjectile::HitsRemoteRacer() const {
  auto* ships = GameManager::Get<Managers::IShipManager>();
  Platform::SphereCollider* collider = sphereCollider.Get();
  if (!ships || !collider) return false;
  const IRacer* own = ships->PlayerRacer();
  const Vector3 position = transform().position();
  const float reach = 1.5f * collider->radius();
  for (std::int32_t i = 0, n = ships->LoadedShipCount(); i < n; ++i) {
    IRacer* racer = ships->LoadedRacerAt(i);
    if (!racer || racer == own) continue;
    if (Vector3::Distance(racer->transform().position(), position) < reach) return true;
  }
  return false;
}

}  // namespace SKV
