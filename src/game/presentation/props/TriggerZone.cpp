#include "game/presentation/props/TriggerZone.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

void TriggerZone::Start() {
  _stateManager = GameManager::StateManager();
  _shipManager = GameManager::Get<Managers::ShipManager>();
}

void TriggerZone::RequestOpen() {
  if (_opening) return;
  _opening = true;
  _openTimer = 0.0f;
}

void TriggerZone::Update() {
  const float frame = Platform::Time::deltaTime();
  // 1. The lobby closes whatever was open.
  if (_stateManager && _stateManager->InReadyState()) _timer = 0.0f;

  // 2. Cooling down.
  if (_reuseTimer > 0.0f) {
    _reuseTimer -= frame;
    return;
  }

  // 3. Racers near the zone, measured across the ground, ask it to open.
  if (_shipManager) {
    const Platform::Vector3 here = transform().position();
    for (const auto& loaded : _shipManager->LoadedShips) {
      const NetworkedShip* racer = loaded.Get();
      if (!racer) continue;
      const Platform::Vector3 there = racer->transform().position();
      if (Platform::Vector2::Distance({here.x, here.z}, {there.x, there.z}) > distance) continue;
      if (resetTimer) {
        // A racer inside keeps it open: the open time starts again.
        if (IsOpen()) _timer = openTime > 0.0f ? openTime : 1.0f;
        else RequestOpen();
      } else if (!_opening && !IsOpen()) {
        RequestOpen();
      }
    }
  }

  // 4. Opening after the delay.
  if (_opening) {
    _openTimer += frame;
    if (_openTimer >= openDelay) {
      _opening = false;
      _timer = openTime > 0.0f ? openTime : 1.0f;
    }
  }

  // 5. Open for its time; an open time of 0 never closes by itself.
  if (IsOpen() && openTime > 0.0f) {
    _timer -= frame;
    if (_timer <= 0.0f) {
      _timer = 0.0f;
      _openTimer = 0.0f;
      if (reuseDelay > 0.0f) _reuseTimer = reuseDelay;
    }
  }

  // 6. The object shows while closed (inverted: while open).
  if (Platform::GameObject* object = obj.Get()) {
    const bool show = IsOpen() == invert;
    if (object->activeSelf() != show) object->SetActive(show);
  }
}

}  // namespace SKV
