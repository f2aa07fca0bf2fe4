#include "game/net/NetworkedShip.hpp"

#include <algorithm>
#include <cmath>

#include "game/core/BytePacking.hpp"
#include "game/core/GameManager.hpp"
#include "game/net/INetworkManager.hpp"
#include "game/presentation/IShipTrail.hpp"
#include "game/race/BoostAbility_PlayerAssist.hpp"
#include "game/race/PredictiveInterpolation.hpp"
#include "game/race/Ship.hpp"
#include "game/race/ShipSlipstream.hpp"
#include "game/race/ShipVShipCollisions.hpp"
#include "game/track/LevelPath.hpp"
#include "game/track/RaceManager.hpp"
#include "game/track/ShipFollowPath.hpp"
#include "platform/engine/Console.hpp"

namespace SKV {

namespace {

bool IsNetworked() {
  auto* network = GameManager::GetInSlot<Managers::INetworkManager>(Managers::EManagers::NetworkManager);
  return network && network->IsNetworked();
}

}  // namespace

// --- the racer -------------------------------------------------------------------------------------

void NetworkedShip::Awake() {
  FindParts();
  Subscribe();
  // Slots no point has been written to travel as the packing of zero.
  PackSimulatedSlots();
}

void NetworkedShip::Start() {
  FindParts();
  Subscribe();
}

void NetworkedShip::LateUpdate() {
  // Every device keeps the racer's velocity; where the ship is simulated it is the ship's
  // own.
  if (IsNetworked() && !m_hasStateAuthority) return;
  if (const Ship* ship = shipControl.Get()) movementVelocity = ship->m_shipData.vel;
}

void NetworkedShip::OnDestroy() {
  if (Ship* ship = m_subscribedShip.Get()) {
    ship->shipCollidedEvent.Remove(m_collideHandle);
    ship->OnWallCollided.Remove(m_wallHandle);
  }
}

void NetworkedShip::FindParts() {
  if (!shipControl) shipControl = GetComponent<Ship>();
  if (!followPath) followPath = GetComponent<ShipFollowPath>();
  if (!BoostAbility) BoostAbility = GetComponent<BoostAbility_PlayerAssist>();
  if (!slipstreamAbility) slipstreamAbility = GetComponent<ShipSlipstream>();
  if (!clientPrediction) clientPrediction = GetComponent<PredictiveInterpolation>();
  if (PredictiveInterpolation* prediction = clientPrediction.Get()) prediction->networkedShip = this;
}

void NetworkedShip::Subscribe() {
  Ship* ship = shipControl.Get();
  if (!ship || m_subscribedShip == ship) return;
  m_subscribedShip = ship;
  m_collideHandle = ship->shipCollidedEvent.Add([this](NetworkedShip* hit) {
    CollidedWithShip(hit);
    OnShipCollided.Invoke(hit);
  });
  m_wallHandle = ship->OnWallCollided.Add([this] { OnWallCollided.Invoke(); });
}

bool NetworkedShip::LevelStarted() const {
  const Ship* ship = shipControl.Get();
  return ship && ship->HasShipStarted();
}

bool NetworkedShip::LevelIsFinished() const {
  const Ship* ship = shipControl.Get();
  return ship && ship->HasFinishedLevel;
}

void NetworkedShip::Despawn() { Destroy(&gameObject()); }

void NetworkedShip::AIControl() {
  if (ShipFollowPath* driver = followPath.Get()) driver->EnableAI();
}

void NetworkedShip::InitPlacement() {
  auto* races = GameManager::Get<Managers::RaceManager>();
  LevelPath* path = races ? races->RacePositionPath() : nullptr;
  if (!path) return;
  if (!placement.MyShip) placement.SetShip(this);
  if (placement.Path() != path)
    placement.SetPath(path, transform().position());
  else
    placement.SetNode(path->GetLastPoint());
}

void NetworkedShip::ResetTrails() {
  for (const auto& ref : trailList)
    if (IShipTrail* trail = ref.Get()) trail->Clear();
}

void NetworkedShip::CollidedWithShip(NetworkedShip* hit) {
  Ship* ship = shipControl.Get();
  if (!hit || hit == this || !ship || !ship->HasShipStarted()) return;
  Ship* other = hit->shipControl.Get();
  const bool otherIgnores = other && other->m_ignoreCollisions;
  if (!otherIgnores) ship->m_shipData.vel = ShipVShipCollisions::Collide(this, hit, false);
  if ((!IsNetworked() || hit->HasStateAuthority()) && !otherIgnores && other)
    other->m_shipData.vel = ShipVShipCollisions::Collide(hit, this, false);
}

// --- the look-ahead --------------------------------------------------------------------------------

void NetworkedShip::PackSimulatedSlots() {
  if (!BytePacking::PackVector3s(m_simulatedPoints, kPointRange, kPointDecimals, NET_SimulatedPoints))
    Platform::Console::LogError("[NetworkedShip] predicted points could not be packed", this);
  if (!BytePacking::PackInts(m_simulatedRotations, kYawRange, NET_SimulatedRotations))
    Platform::Console::LogError("[NetworkedShip] predicted yaws could not be packed", this);
}

void NetworkedShip::AddSimulatedPoint(Platform::Vector3 point, float rotation, float timestamp, std::int32_t shipCol,
                                      bool increase) {
  if (totalSimulations < 0 || totalSimulations >= kSimulatedSlots - 1) return;
  const auto slot = static_cast<std::size_t>(totalSimulations);
  auto held = [](float v) { return std::isfinite(v) ? std::clamp(v, -kPointRange, kPointRange) : 0.0f; };
  m_simulatedPoints[slot] = Platform::Vector3(held(point.x), held(point.y), held(point.z));
  const float yaw = std::isfinite(rotation) ? std::trunc(rotation) : 0.0f;
  m_simulatedRotations[slot] = static_cast<std::int32_t>(std::clamp(yaw, 0.0f, static_cast<float>(kYawRange)));
  PackSimulatedSlots();
  NET_SimulatedTimestamps[slot] = m_simulationTime + timestamp + m_tickLength;
  SimulatedCol[slot] = shipCol;
  if (increase) ++totalSimulations;
}

void NetworkedShip::CreateAndSendSimulations() {
  totalSimulations = 0;
  Ship* ship = shipControl.Get();
  PredictiveInterpolation* prediction = clientPrediction.Get();
  if (!ship || !prediction) return;
  prediction->CreateAndSendSimulations(*ship, 1.0f,
                                       [this](Platform::Vector3 point, float yaw, float offset, int hit, bool advance) {
                                         AddSimulatedPoint(point, yaw, offset, hit, advance);
                                       });
}

int NetworkedShip::SimulatedCount() const noexcept { return std::clamp(totalSimulations, 0, kSimulatedSlots); }

void NetworkedShip::OnSimulatedTimestampsChanged() {
  m_simulatedTimestamps = NET_SimulatedTimestamps;
  m_timesReceived = true;
  ReceivedClientInterpolationData();
}

void NetworkedShip::OnSimulatedRotationsChanged() {
  if (!BytePacking::UnpackInts(NET_SimulatedRotations, kYawRange, m_simulatedRotations))
    Platform::Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": predicted yaws out of range", this);
}

void NetworkedShip::OnSimulatedPointsChanged() {
  if (!BytePacking::UnpackVector3s(NET_SimulatedPoints, kPointRange, kPointDecimals, m_simulatedPoints)) {
    // Fields beyond the packed range: no usable set until the owner sends one.
    Platform::Console::LogWarning("[NetworkedShip] " + gameObject().GetName() + ": predicted points out of range",
                                  this);
    m_pointsUsable = false;
  } else {
    m_pointsUsable = true;
  }
  m_pointsReceived = true;
  ReceivedClientInterpolationData();
}

void NetworkedShip::ReceivedClientInterpolationData() {
  if (!m_timesReceived || !m_pointsReceived) return;
  m_timesReceived = m_pointsReceived = false;
  PredictiveInterpolation* prediction = clientPrediction.Get();
  if (!prediction) return;
  if (m_pointsUsable)
    prediction->NewInterpolationData();
  else
    prediction->HoldStill();
}

}  // namespace SKV
