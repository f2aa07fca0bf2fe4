// The racer's predicted points: packed and sent by the owner, unpacked and followed by the
// remote copies.

#include "game/net/ship/RacerPredictedPoints.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "game/core/managers/INetworkManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/util/BytePacking.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/race/ship/Ship.hpp"
#include "game/race/steps/PredictiveInterpolation.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"

namespace SKV {

using Platform::Console;
using Platform::Vector3;

namespace {

// The setters pack with these values and the Receive methods unpack with them. Both sides have to
// use the same range and decimals, or a remote copy would read other numbers from the same bytes.
constexpr float kPointRange = NetworkedShip::kPointRange;
constexpr int kPointDecimals = NetworkedShip::kPointDecimals;
constexpr int kYawRange = NetworkedShip::kYawRange;

}  // namespace

void RacerPredictedPoints::CreateAndSendSimulationsUpdate() {
  const float now = Platform::Time::time();
  // After a gap longer than MaxSimulationTimePass the call only restarts the clock and sends
  // nothing. The next call then measures from now and can go on to the slot test.
  if (now - m_lastSimulationTime > NetworkedShip::MaxSimulationTimePass) {
    m_lastSimulationTime = now;
    return;
  }
  const Managers::INetworkManager* network = m_racer.Network();
  const int cycle = NetworkedShip::NetworkedGamesLogicFrames;
  // The modulo lets racers share slots when there are more of them than frames in the cycle. With
  // a cycle of 4, the racers numbered 1 and 5 would both publish when the timer reads 1.
  if (!network || network->SimulationTimer() != MySimulationIndex % cycle) return;
  const Managers::StateManager* states = m_racer.m_stateManager;
  if (!states) return;
  // A spectator still publishes if it raced before, since its ship may still be followed
  // elsewhere; one that never raced has no path to send.
  const bool racing = states->InPlayState() || states->InPlacementState() ||
                      (states->InSpectateState() && !m_racer.SpectatorDidntRace);
  if (!racing) return;
  CreateAndSendSimulations();
  m_lastSimulationTime = now;
}

// Packs the whole array, including slots past totalSimulations, so the byte count is the same for
// each set. Receivers tell the used slots from the count, which travels separately.
void RacerPredictedPoints::PackSimulatedSlots() {
  std::array<std::uint8_t, kPackedPointBytes> points{};
  if (!BytePacking::PackVector3s(m_simulatedPoints, kPointRange, kPointDecimals, points))
    Console::LogError("[NetworkedShip] predicted points could not be packed", &m_racer);
  Platform::Realtime::NetworkArray<std::uint8_t> wirePoints = m_racer.NET_SimulatedPoints();
  for (std::size_t k = 0; k < points.size(); ++k) wirePoints.Set(static_cast<int>(k), points[k]);
}

void RacerPredictedPoints::SetSimulatedPoint(int index, Vector3 point) {
  if (index < 0 || index >= kSimulatedSlots) return;
  // NaN and infinity both become 0, not the edge of the range. The finite test has to come first,
  // because std::clamp gives no useful result for NaN.
  auto held = [](float v) { return std::isfinite(v) ? std::clamp(v, -kPointRange, kPointRange) : 0.0f; };
  m_simulatedPoints[static_cast<std::size_t>(index)] = Vector3(held(point.x), held(point.y), held(point.z));
  // Outside a prediction run a single changed slot is packed and written at once. During a run it
  // only leaves a mark, which CreateAndSendSimulations acts on at the end.
  if (m_packingDeferred)
    m_pointsToPack = true;
  else
    PackSimulatedSlots();
}

void RacerPredictedPoints::SetSimulatedRotation(int index, float rotation) {
  if (index < 0 || index >= kSimulatedSlots) return;
  // Whole degrees; a yaw outside 0..360 goes out as the same heading, since the packed
  // field has no sign and no room beyond 360.
  float yaw = std::isfinite(rotation) ? std::trunc(rotation) : 0.0f;
  // Exactly 360 is kept as it is. Otherwise -90.7 is cut to -90, stays -90 after fmod and becomes
  // 270, while 450.9 is cut to 450 and becomes 90.
  if (yaw < 0.0f || yaw > static_cast<float>(kYawRange)) {
    yaw = std::fmod(yaw, static_cast<float>(kYawRange));
    // std::fmod keeps the sign of its first argument, so a negative yaw needs one more turn added
    // to land inside the range.
    if (yaw < 0.0f) yaw += static_cast<float>(kYawRange);
  }
  m_simulatedRotations[static_cast<std::size_t>(index)] = static_cast<std::int32_t>(yaw);
  if (m_packingDeferred)
    m_rotationsToPack = true;
  else
    PackSimulatedRotations();
}

void RacerPredictedPoints::PackSimulatedRotations() {
  std::array<std::uint8_t, kPackedRotationBytes> yaws{};
  if (!BytePacking::PackInts(m_simulatedRotations, kYawRange, yaws))
    Console::LogError("[NetworkedShip] predicted yaws could not be packed", &m_racer);
  Platform::Realtime::NetworkArray<std::uint8_t> wireYaws = m_racer.NET_SimulatedRotations();
  for (std::size_t k = 0; k < yaws.size(); ++k) wireYaws.Set(static_cast<int>(k), yaws[k]);
}

// Times are neither packed nor deferred: each one goes straight into the networked array, even in
// the middle of a prediction run.
void RacerPredictedPoints::SetSimulatedTimestamp(int index, float timestamp) {
  if (index >= 0 && index < kSimulatedSlots) m_racer.NET_SimulatedTimestamps().Set(index, timestamp);
}

void RacerPredictedPoints::AddSimulatedPoint(Vector3 point, float rotation, float timestamp,
                                             std::int32_t shipCol, bool increase) {
  const int i = m_racer.totalSimulations();
  // The last slot is never filled from here. Index kSimulatedSlots - 2 is the highest accepted,
  // and later points are dropped without a message.
  if (i < 0 || i >= kSimulatedSlots - 1) return;
  SetSimulatedPoint(i, point);
  SetSimulatedRotation(i, rotation);
  // The offset counts from the start of the look-ahead, so the shared clock and one tick are
  // added. At clock 12.0 with a tick of 0.02, an offset of 0.25 is stored as 12.27.
  SetSimulatedTimestamp(i, m_racer.SimulationTime() + timestamp + m_racer.SimulationTickLength());
  m_racer.SimulatedCol().Set(i, shipCol);
  // Without `increase` the slot is written but not counted, so the next point overwrites it.
  if (increase) m_racer.SettotalSimulations(i + 1);
}

void RacerPredictedPoints::CreateAndSendSimulations() {
  // The count is cleared before the null checks, so a racer without a ship or a prediction
  // publishes an empty set instead of keeping its old one. It also makes AddSimulatedPoint start
  // again at slot 0.
  m_racer.SettotalSimulations(0);
  Ship* ship = m_racer.shipControl.Get();
  PredictiveInterpolation* prediction = m_racer.clientPrediction.Get();
  if (!ship || !prediction) return;
  // Each slot set during the run would otherwise pack and write every slot again; the wire
  // carries only what the run leaves, so one packing at its end sends the same bytes.
  m_packingDeferred = true;
  m_pointsToPack = m_rotationsToPack = false;
  // Clears the deferral even if the prediction run leaves by an exception. Otherwise later
  // single-slot changes would only be marked and never packed.
  struct Resume {
    bool& deferred;
    ~Resume() { deferred = false; }
  } resume{m_packingDeferred};
  prediction->CreateAndSendSimulations(*ship, NetworkedShip::SimulationTimeAhead,
                                       [this](Vector3 point, float yaw, float offset, int hit, bool advance) {
                                         AddSimulatedPoint(point, yaw, offset, hit, advance);
                                       });
  m_packingDeferred = false;
  // A run that added no point leaves both marks false, so the packed bytes on the wire stay as
  // they were and only the count of 0 tells the receivers.
  if (m_pointsToPack) PackSimulatedSlots();
  if (m_rotationsToPack) PackSimulatedRotations();
}

// The three change callbacks only copy the networked array into a local one and pass it on, so the
// Receive methods can work on plain values without reading the block.
void RacerPredictedPoints::OnSimulatedTimestampsChanged() {
  std::array<float, kSimulatedSlots> times{};
  Platform::Realtime::NetworkArray<float> wireTimes = m_racer.NET_SimulatedTimestamps();
  for (int k = 0; k < kSimulatedSlots; ++k) times[static_cast<std::size_t>(k)] = wireTimes.Get(k);
  ReceiveSimulatedTimestamps(times);
}

void RacerPredictedPoints::OnSimulatedRotationsChanged() {
  std::array<std::uint8_t, kPackedRotationBytes> yaws{};
  Platform::Realtime::NetworkArray<std::uint8_t> wireYaws = m_racer.NET_SimulatedRotations();
  for (std::size_t k = 0; k < yaws.size(); ++k) yaws[k] = wireYaws.Get(static_cast<int>(k));
  ReceiveSimulatedRotations(yaws);
}

void RacerPredictedPoints::OnSimulatedPointsChanged() {
  std::array<std::uint8_t, kPackedPointBytes> points{};
  Platform::Realtime::NetworkArray<std::uint8_t> wirePoints = m_racer.NET_SimulatedPoints();
  for (std::size_t k = 0; k < points.size(); ++k) points[k] = wirePoints.Get(static_cast<int>(k));
  ReceiveSimulatedPoints(points);
}

// Times and points can arrive in either order. Each marks its own half and then tries the
// hand-over, which goes ahead only on the second of the two.
void RacerPredictedPoints::ReceiveSimulatedTimestamps(std::span<const float, kSimulatedSlots> times) {
  std::copy(times.begin(), times.end(), m_simulatedTimestamps.begin());
  m_interpolateTimeReceived = true;
  ReceivedClientInterpolationData();
}

// Yaws have no arrival mark of their own and never start a hand-over. They are unpacked straight
// into the array that SimulatedRotations returns.
void RacerPredictedPoints::ReceiveSimulatedRotations(
    std::span<const std::uint8_t, kPackedRotationBytes> packed) {
  if (!BytePacking::UnpackInts(packed, kYawRange, m_simulatedRotations))
    Console::LogWarning("[NetworkedShip] " + m_racer.gameObject().GetName() + ": predicted yaws out of range",
                        &m_racer);
}

void RacerPredictedPoints::ReceiveSimulatedPoints(std::span<const std::uint8_t, kPackedPointBytes> packed) {
  // Fields beyond the packed range: no usable set until the owner sends one.
  m_pointsUsable = BytePacking::UnpackVector3s(packed, kPointRange, kPointDecimals, m_simulatedPoints);
  if (!m_pointsUsable)
    Console::LogWarning(
        "[NetworkedShip] " + m_racer.gameObject().GetName() + ": predicted points out of range", &m_racer);
  m_interpolatePosReceived = true;
  ReceivedClientInterpolationData();
}

// While useLocalCollisionPoints is set the arrival marks are kept, not cleared. The first times or
// points to arrive after the flag drops therefore complete the hand-over.
void RacerPredictedPoints::ReceivedClientInterpolationData() {
  if (m_racer.HasStateAuthority() || !m_interpolateTimeReceived || !m_interpolatePosReceived ||
      useLocalCollisionPoints)
    return;
  m_interpolateTimeReceived = m_interpolatePosReceived = false;
  // The count and hit ids are read from the block only here, and only for a spawned racer, which
  // keeps them in step with the set being handed over. An unspawned racer keeps its earlier
  // values.
  if (m_racer.IsSpawned()) {
    m_simulatedCount = m_racer.totalSimulations();
    Platform::Realtime::NetworkArray<int> hits = m_racer.SimulatedCol();
    for (int k = 0; k < kSimulatedSlots; ++k) m_simulatedCols[static_cast<std::size_t>(k)] = hits.Get(k);
  }
  PredictiveInterpolation* prediction = m_racer.clientPrediction.Get();
  if (!prediction) return;
  // A set that could not be unpacked still counts as arrived, but the ship is told to hold still
  // instead of following it.
  if (m_pointsUsable)
    prediction->NewInterpolationData();
  else
    prediction->HoldStill();
}

void RacerPredictedPoints::InterpolateClientSimulationUpdate() {
  if ((m_racer.m_stateManager && m_racer.m_stateManager->InNotStartedState()) ||
      m_racer.state == EGameplayState::Ready)
    return;
  // Once the owner's last update is older than the look-ahead, the points no longer reach the
  // present. With a look-ahead of 1 s and an update at 20.0, the ship is moved at 20.8 but not at
  // 21.2.
  if (m_racer.SimulationTime() - m_racer.m_lastUpdateTimestamp > NetworkedShip::SimulationTimeAhead) return;
  if (PredictiveInterpolation* prediction = m_racer.clientPrediction.Get())
    prediction->InterpolateClientSimulation();
}

int RacerPredictedPoints::SimulatedCount() const noexcept {
  // The stored count comes unchecked from the block, so it is limited on reading: -3 gives 0, and
  // a count above the slots gives kSimulatedSlots.
  return std::clamp(m_simulatedCount, 0, int{kSimulatedSlots});
}

std::int32_t RacerPredictedPoints::SimulatedHit(int index) const noexcept {
  return index >= 0 && index < kSimulatedSlots ? m_simulatedCols[static_cast<std::size_t>(index)] : -1;
}

void RacerPredictedPoints::AddLocalCollisionSimulatedPoint(Vector3 point, float rotation, float timestamp) {
  // The record's fields are ordered point, time, yaw, while the parameters come as point, yaw,
  // time. Both are floats, so the compiler would not notice a swap.
  localCollisionSimulatedPoints.push_back({point, timestamp, rotation});
}

// --- the racer's calls under their names ---

const std::array<Vector3, NetworkedShip::kSimulatedSlots>& NetworkedShip::SimulatedPoints() const noexcept {
  // The arrays are returned by reference and refilled in place when data arrives. A caller that
  // needs a set to stay the same has to copy it.
  return m_points->m_simulatedPoints;
}
const std::array<std::int32_t, NetworkedShip::kSimulatedSlots>& NetworkedShip::SimulatedRotations()
    const noexcept {
  return m_points->SimulatedRotations();
}
const std::array<float, NetworkedShip::kSimulatedSlots>& NetworkedShip::SimulatedTimestamps() const noexcept {
  return m_points->m_simulatedTimestamps;
}
int NetworkedShip::SimulatedCount() const noexcept { return m_points->SimulatedCount(); }
std::int32_t NetworkedShip::SimulatedHit(int index) const noexcept { return m_points->SimulatedHit(index); }
void NetworkedShip::AddLocalCollisionSimulatedPoint(Vector3 point, float rotation, float timestamp,
                                                    bool collides) {
  m_points->AddLocalCollisionSimulatedPoint(point, rotation, timestamp);
}

void NetworkedShip::CreateAndSendSimulationsUpdate() { m_points->CreateAndSendSimulationsUpdate(); }
void NetworkedShip::CreateAndSendSimulations() { m_points->CreateAndSendSimulations(); }
void NetworkedShip::AddSimulatedPoint(Platform::Vector3 point, float rotation, float timestamp,
                                      std::int32_t shipCol, bool increase) {
  m_points->AddSimulatedPoint(point, rotation, timestamp, shipCol, increase);
}
void NetworkedShip::SetSimulatedPoint(int index, Platform::Vector3 point) {
  m_points->SetSimulatedPoint(index, point);
}
void NetworkedShip::SetSimulatedRotation(int index, float rotation) {
  m_points->SetSimulatedRotation(index, rotation);
}
void NetworkedShip::SetSimulatedTimestamp(int index, float timestamp) {
  m_points->SetSimulatedTimestamp(index, timestamp);
}
void NetworkedShip::ReceivedClientInterpolationData() { m_points->ReceivedClientInterpolationData(); }
void NetworkedShip::InterpolateClientSimulationUpdate() { m_points->InterpolateClientSimulationUpdate(); }
void NetworkedShip::OnSimulatedTimestampsChanged() { m_points->OnSimulatedTimestampsChanged(); }
void NetworkedShip::OnSimulatedRotationsChanged() { m_points->OnSimulatedRotationsChanged(); }
void NetworkedShip::OnSimulatedPointsChanged() { m_points->OnSimulatedPointsChanged(); }
void NetworkedShip::ReceiveSimulatedTimestamps(std::span<const float, kSimulatedSlots> times) {
  m_points->ReceiveSimulatedTimestamps(times);
}
void NetworkedShip::ReceiveSimulatedRotations(std::span<const std::uint8_t, kPackedRotationBytes> packed) {
  m_points->ReceiveSimulatedRotations(packed);
}
void NetworkedShip::ReceiveSimulatedPoints(std::span<const std::uint8_t, kPackedPointBytes> packed) {
  m_points->ReceiveSimulatedPoints(packed);
}

}  // namespace SKV
