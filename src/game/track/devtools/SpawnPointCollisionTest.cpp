/*
 * Repeats a collision between two ships by teleporting them onto their spawn points whenever the
 * timer runs out. Key presses change a slot's angle, which restarts the cycle at once through
 * ChangeAngle and ResetCycle. Nothing happens until at least two ships are loaded.
 */
#include "game/track/devtools/SpawnPointCollisionTest.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/race/ship/IRacer.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

namespace {

using Platform::Key;

// A key's position here is its slot in m_held.
constexpr Key kKeys[] = {Key::X, Key::Z, Key::C, Key::V, Key::B};

// Null when the index is past the loaded ships or the racer has no ship; PlaceOn accepts that.
Ship* ShipAt(const Managers::IShipManager& ships, std::size_t index) {
  if (index >= static_cast<std::size_t>(ships.LoadedShipCount())) return nullptr;
  IRacer* racer = ships.LoadedRacerAt(static_cast<std::int32_t>(index));
  return racer ? racer->shipControl.Get() : nullptr;
}

// Only the slot's yaw is used, so a tilted spawn point still starts the ship level. Velocity is
// cleared because the last run's speed would otherwise carry over.
void PlaceOn(Ship* ship, const SpawnPoint* spawn) {
  if (!ship || !spawn) return;
  const float yaw = spawn->transform().eulerAngles().y;
  ship->TeleportShipLocally(spawn->transform().position(), Platform::Quaternion::Euler(0.0f, yaw, 0.0f), false);
  ship->m_state.vel = Platform::Vector3::zero;
}

}  // namespace

// True only on the frame a key goes down. Each call updates m_held, so ask once per key and frame:
// a second call would answer false.
bool SpawnPointCollisionTest::Pressed(Key key) {
  const Platform::Keyboard* keyboard = Platform::Keyboard::current();
  std::size_t slot = 0;
  while (slot < std::size(kKeys) && kKeys[slot] != key) ++slot;
  const bool down = keyboard && keyboard->IsPressed(key);
  const bool pressed = down && !m_held[slot];
  m_held[slot] = down;
  return pressed;
}

void SpawnPointCollisionTest::Start() {
  if (myShipSpawn) {
    myShipSpawn->m_angle = myStartingAngle;
    myShipSpawn->PointTowardsPoint();
  }
  if (hitShipSpawn) {
    hitShipSpawn->m_angle = hitStartingAngle;
    hitShipSpawn->PointTowardsPoint();
  }
  // The ships are not placed here; the first reset comes once this time has run down.
  testTimer = timeBetweenTests;
}

void SpawnPointCollisionTest::Update() {
  auto* ships = GameManager::Get<Managers::IShipManager>();
  if (!ships || ships->LoadedShipCount() < 2) return;
  if (IRacer* second = ships->LoadedRacerAt(1))
    if (ShipInput* input = second->GetComponent<ShipInput>()) input->m_boostByDefault = true;

  bool handled = false;
  // Pressed stands first so that the key's held state is updated even when the slot is not set.
  if (Pressed(Key::X) && myShipSpawn) ChangeAngle(*myShipSpawn, -angleIncrease), handled = true;
  if (Pressed(Key::Z) && myShipSpawn) ChangeAngle(*myShipSpawn, angleIncrease), handled = true;
  if (Pressed(Key::C) && hitShipSpawn) ChangeAngle(*hitShipSpawn, -angleIncrease), handled = true;
  if (Pressed(Key::V) && hitShipSpawn) ChangeAngle(*hitShipSpawn, angleIncrease), handled = true;
  if (Pressed(Key::B)) {
    Platform::Time::SetTimeScale(Platform::Time::timeScale() > 0.0f ? 0.0f : 1.0f);
    handled = true;
  }
  // A frame with a handled key does not count down the timer.
  if (handled) return;
  testTimer -= Platform::Time::deltaTime();
  if (testTimer <= 0.0f) ResetCycle();
}

void SpawnPointCollisionTest::ChangeAngle(SpawnPoint& spawn, float change) {
  spawn.m_angle += change;
  spawn.PointTowardsPoint();
  ResetCycle();
}

void SpawnPointCollisionTest::ResetCycle() {
  if (auto* ships = GameManager::Get<Managers::IShipManager>()) {
    PlaceOn(ShipAt(*ships, 0), myShipSpawn);
    PlaceOn(ShipAt(*ships, 1), hitShipSpawn);
  }
  testTimer = timeBetweenTests;
}

}  // namespace SKV
