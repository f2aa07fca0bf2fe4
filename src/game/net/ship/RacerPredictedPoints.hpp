#pragma once
// RacerPredictedPoints: the racer's predicted points on the wire. The owner runs a look-ahead
// of its ship on its publishing slot and packs the points, yaws, times and hit ships into
// the block; a remote copy unpacks what arrives and, once both the times and the points of
// a new set are there, hands the set to its interpolation.
//
// Owned by its NetworkedShip; main thread only.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "game/net/NetworkedShipState.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;

class RacerPredictedPoints {
 public:
  static constexpr int kSimulatedSlots = NetworkedShipState::kSimulatedSlots;
  static constexpr std::size_t kPackedPointBytes = NetworkedShipState::kPackedPointBytes;
  static constexpr std::size_t kPackedRotationBytes = NetworkedShipState::kPackedRotationBytes;

  // An element of localCollisionSimulatedPoints.
  struct CollisionSimulationPoint {
    Platform::Vector3 point;
    float timestamp = 0.0f;
    float rotation = 0.0f;
  };

  explicit RacerPredictedPoints(NetworkedShip& racer) noexcept : m_racer(racer) {}
  RacerPredictedPoints(const RacerPredictedPoints&) = delete;
  RacerPredictedPoints& operator=(const RacerPredictedPoints&) = delete;

  // --- the owner ---
  // On the racer's slot of the publishing cycle, while it races: a new set.
  void CreateAndSendSimulationsUpdate();
  // A new set of points from a 1 s look-ahead of the ship.
  void CreateAndSendSimulations();
  // Slot totalSimulations gets the point, its yaw, its time on the shared clock and the hit
  // ship's id; the point counts when `increase`. Ignored once 9 points are held.
  void AddSimulatedPoint(Platform::Vector3 point, float rotation, float timestamp, std::int32_t shipCol,
                         bool increase);
  // A point beyond the packed range is held at its edge and a yaw outside 0..360 wrapped
  // into it, since the wire cannot carry either.
  void SetSimulatedPoint(int index, Platform::Vector3 point);
  void SetSimulatedRotation(int index, float rotation);
  void SetSimulatedTimestamp(int index, float timestamp);

  // --- a remote copy ---
  // The change callbacks of the three arrays.
  void OnSimulatedTimestampsChanged();
  void OnSimulatedRotationsChanged();
  void OnSimulatedPointsChanged();
  // What those callbacks do with the arrays' values once read from the block.
  void ReceiveSimulatedTimestamps(std::span<const float, kSimulatedSlots> times);
  void ReceiveSimulatedRotations(std::span<const std::uint8_t, kPackedRotationBytes> packed);
  void ReceiveSimulatedPoints(std::span<const std::uint8_t, kPackedPointBytes> packed);
  void ReceivedClientInterpolationData();
  // Every rendered frame: the ship follows its points while the owner's are recent.
  void InterpolateClientSimulationUpdate();
  // Both halves of a new set have come and wait for the hand-over.
  bool interpolateTimeReceived() const noexcept { return m_interpolateTimeReceived; }
  bool interpolatePosReceived() const noexcept { return m_interpolatePosReceived; }

  // --- the set last handed to the interpolation ---
  const std::array<std::int32_t, kSimulatedSlots>& SimulatedRotations() const noexcept {
    return m_simulatedRotations;
  }
  // Its count, held to the arrays since it comes from another device.
  int SimulatedCount() const noexcept;
  // The id of the ship a point hits: -1 for none, and for a slot past the arrays.
  std::int32_t SimulatedHit(int index) const noexcept;

  // --- a hit predicted here ---
  // Records a point of the hit ship's path as this device predicts it.
  void AddLocalCollisionSimulatedPoint(Platform::Vector3 point, float rotation, float timestamp);

  // The racer's slot of the publishing cycle; the ship manager numbers the loaded racers.
  std::int32_t MySimulationIndex = 0;
  // When the owner last sent a set or restarted its send clock.
  float m_lastSimulationTime = 0.0f;
  std::array<Platform::Vector3, kSimulatedSlots> m_simulatedPoints{};
  std::array<float, kSimulatedSlots> m_simulatedTimestamps{};
  // totalSimulations and SimulatedCol of the set handed over: a newer set that has only
  // partly arrived does not change the one being followed.
  std::int32_t m_simulatedCount = 0;
  std::array<std::int32_t, kSimulatedSlots> m_simulatedCols{};
  // A hit predicted here: the ship follows these points, not its owner's, until the owner
  // confirms the hit.
  bool useLocalCollisionPoints = false;
  std::vector<CollisionSimulationPoint> localCollisionSimulatedPoints;

 private:
  void PackSimulatedSlots();
  void PackSimulatedRotations();

  NetworkedShip& m_racer;
  std::array<std::int32_t, kSimulatedSlots> m_simulatedRotations{};
  bool m_interpolateTimeReceived = false;
  bool m_interpolatePosReceived = false;
  // False while the last points that came lay beyond the packed range.
  bool m_pointsUsable = true;
  // While a prediction run sets the slots one by one, they go onto the wire once, at its end.
  bool m_packingDeferred = false;
  bool m_pointsToPack = false;
  bool m_rotationsToPack = false;
};

}  // namespace SKV
