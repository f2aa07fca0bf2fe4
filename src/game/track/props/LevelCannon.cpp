/*
 * Each frame works out the time since the last shot, scales the barrel by it and fires once it
 * reaches `fireRate`. Offline that time builds up in `timer`; online it is recomputed from the
 * race clock, and `m_lastDivide` tells when a new firing period has begun. A shot takes a
 * projectile from the pool, which is pruned first and grows when none is idle.
 */
#include "game/track/props/LevelCannon.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/root/GameManager.hpp"
#include "game/core/util/Utilities.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/visuals/IParticleSystem.hpp"
#include "game/track/props/LevelProjectile.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/rendering/Gizmos.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Mathf;

void LevelCannon::Start() {
  if (Platform::GameObject* barrel = barrelGameobject.Get()) barrelStartScale = barrel->transform().localScale();
}

LevelProjectile* LevelCannon::GetProjectile() {
  // A projectile destroyed by a racer leaves the pool for good; handing it out again would
  // fire nothing.
  std::erase_if(projectilePool, [](const Platform::Ref<LevelProjectile>& shot) {
    LevelProjectile* projectile = shot.Get();
    return !projectile || projectile->IsDestroyPending();
  });
  // Dereferences each entry without a null check, so the pruning above has to come first.
  for (const auto& shot : projectilePool)
    if (!shot->Active()) return shot.Get();
  if (!projectilePrefab) return nullptr;
  Platform::GameObject* copy = Instantiate(projectilePrefab, &transform());
  if (!copy) return nullptr;
  auto* projectile = copy->GetComponent<LevelProjectile>();
  if (!projectile) {
    Destroy(copy);
    return nullptr;
  }
  // It is pooled while still inactive: the caller must activate it, or the next call hands out the
  // same one.
  projectilePool.emplace_back(projectile);
  return projectile;
}

void LevelCannon::OnDrawGizmos() {
  Platform::Gizmos::SetColor(Platform::Color::red);
  const Platform::Vector3 from = transform().position();
  Platform::Gizmos::DrawLine(from, from + transform().forward() * (projectileSpeed * projectileLife));
}

void LevelCannon::Update() {
  auto* network = GameManager::Get<Managers::INetworkManager>();
  float animation = 0.0f;
  if (!network || !network->IsNetworked()) {
    // With `isAutomatic` off the timer stands still until `Fire` fills it.
    if (isAutomatic) timer += Platform::Time::deltaTime();
    animation = timer;
  } else {
    auto* ships = GameManager::Get<Managers::IShipManager>();
    IRacer* player = ships ? ships->PlayerRacer() : nullptr;
    // The race clock is the player's racer's: until it exists the cannon waits.
    if (!player || fireRate <= 0.0f) return;
    const float clock = player->GameTime;
    const float phase = std::fmod(clock, fireRate);
    timer = phase;
    const int divide = static_cast<int>(std::floor(clock / fireRate));
    // A shot is due when the period count rises, since a frame rarely falls exactly on a multiple.
    // With `fireRate` 3, clock 8.9 gives period 2 and phase 2.9; clock 9.1 gives period 3, so the
    // timer is set to a full 3 and the test below fires.
    if (divide > m_lastDivide) {
      timer = fireRate;
      animation = fireRate;
    } else {
      animation = phase;
    }
    m_lastDivide = divide;
  }

  animateTime = Mathf::Min(animateTime, fireRate);
  if (Platform::GameObject* barrel = barrelGameobject.Get()) {
    const float t =
        animateTime > 0.0f ? Utilities::ConvertRange(animation, 0.0f, animateTime, 0.0f, 1.0f, true) : 1.0f;
    barrel->transform().SetLocalScale(barrelStartScale * sizeCurve.Evaluate(t));
  }

  if (timer >= fireRate) {
    // Subtracting instead of zeroing keeps the overshoot, so offline shots hold their rhythm: 3.02
    // leaves 0.02 towards the next.
    timer -= fireRate;
    if (LevelProjectile* projectile = GetProjectile())
      projectile->Activate(transform().position(), transform().forward(), projectileLife, projectileSpeed);
    if (Platform::GameObject* particles = electricityParticles.Get())
      if (auto* effect = particles->GetComponent<IParticleSystem>()) effect->Play();
  }
}

}  // namespace SKV
