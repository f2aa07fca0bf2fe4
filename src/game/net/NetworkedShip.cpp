#include "game/net/NetworkedShip.hpp"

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

namespace SKV {

namespace {

bool IsNetworked() {
  auto* network = GameManager::GetInSlot<Managers::INetworkManager>(Managers::EManagers::NetworkManager);
  return network && network->IsNetworked();
}

}  // namespace

// --- placement -------------------------------------------------------------------------------------

void NetworkedShip::RacePlacement::CrossedFinishLine() {
  backwards = 0;
  if (const PathPoint* first = m_path ? m_path->First() : nullptr) {
    node = first;
    RaceDistance = first->lapDistance + static_cast<float>(lap) * m_path->pathLength;
  }
}

void NetworkedShip::RacePlacement::FindNearestNode(Platform::Vector3 position, bool force) {
  if (const PathPoint* nearest = m_path ? m_path->Nearest(position) : nullptr) node = nearest;
}

void NetworkedShip::RacePlacement::SetPath(std::shared_ptr<const LevelPath> path,
                                           Platform::Vector3 position) {
  m_path = std::move(path);
  node = nullptr;
  FindNearestNode(position, true);
}

void NetworkedShip::RacePlacement::Update(Platform::Vector3 _pos, Platform::Vector2 _vel, std::int32_t _lap,
                                          float _time) {
  if (_time > -1.0f) raceTime = _time;
  if (!m_path || !node) return;
  if (_lap != lap) {
    if (_lap > lap)
      if (const PathPoint* first = m_path->First()) node = first;
    lap = _lap;
    return;
  }
  float best = Platform::Vector3::Distance(_pos, node->position);
  const PathPoint* candidate = nullptr;
  for (const PathPoint* neighbour : node->neighbours) {
    if (!neighbour || (node->FinalNode && neighbour->startingNode)) continue;
    const float d = Platform::Vector3::Distance(_pos, neighbour->position);
    if (d < best) {
      best = d;
      candidate = neighbour;
    }
  }
  if (!candidate) return;
  if (candidate->FinalNode && node->startingNode) ++backwards;
  node = candidate;
}

// --- the racer -------------------------------------------------------------------------------------

void NetworkedShip::Awake() {
  FindParts();
  Subscribe();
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

void NetworkedShip::Despawn() { Destroy(&gameObject()); }

void NetworkedShip::AIControl() {
  if (ShipFollowPath* driver = followPath.Get()) driver->EnableAI();
}

void NetworkedShip::InitPlacement() {
  auto* races = GameManager::Get<Managers::RaceManager>();
  if (!races || !races->RacePositionPath) return;
  placement.SetPath(races->RacePositionPath, transform().position());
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

}  // namespace SKV
