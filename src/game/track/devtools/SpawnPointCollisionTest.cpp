#include "game/track/devtools/SpawnPointCollisionTest.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/input/ShipInput.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/track/race/ShipManager.hpp"
#include "game/track/race/SpawnPoint.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"

namespace SKV {

namespace {

using Platform::Key;

constexpr Key kKeys[] = {Key::X, Key::Z, Key::C, Key::V, Key::B};

Ship* ShipAt(const Managers::ShipManager& ships, std::size_t index) {
  if (index >= ships.LoadedShips.size()) return nullptr;
  NetworkedShip* racer = ships.LoadedShips[index].Get();
  return racer ? racer->shipControl.Get() : nullptr;
}

void PlaceOn(Ship* ship, const SpawnPoint* spawn) {
  if (!ship || !spawn) return;
  const float yaw = spawn->transform().eulerAngles().y;
  ship->TeleportShipLocally(spawn->transform().position(), Platform::Quaternion::Euler(0.0f, yaw, 0.0f), false);
  ship->m_shipData.vel = Platform::Vector3::zero;
}

}  // namespace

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
  testTimer = timeBetweenTests;
}

void SpawnPointCollisionTest::Update() {
  auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!ships || ships->LoadedShips.size() < 2) return;
  if (NetworkedShip* second = ships->LoadedShips[1].Get())
    if (ShipInput* input = second->GetComponent<ShipInput>()) input->m_boostByDefault = true;

  bool handled = false;
  if (Pressed(Key::X) && myShipSpawn) ChangeAngle(*myShipSpawn, -angleIncrease), handled = true;
  if (Pressed(Key::Z) && myShipSpawn) ChangeAngle(*myShipSpawn, angleIncrease), handled = true;
  if (Pressed(Key::C) && hitShipSpawn) ChangeAngle(*hitShipSpawn, -angleIncrease), handled = true;
  if (Pressed(Key::V) && hitShipSpawn) ChangeAngle(*hitShipSpawn, angleIncrease), handled = true;
  if (Pressed(Key::B)) {
    Platform::Time::SetTimeScale(Platform::Time::timeScale() > 0.0f ? 0.0f : 1.0f);
    handled = true;
  }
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
  if (auto* ships = GameManager::Get<Managers::ShipManager>()) {
    PlaceOn(ShipAt(*ships, 0), myShipSpawn);
    PlaceOn(ShipAt(*ships, 1), hitShipSpawn);
  }
  testTimer = timeBetweenTests;
}

}  // namespace SKV
