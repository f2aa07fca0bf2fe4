#pragma once
// RacerPredictedPoints: the racer's predicted points on the wire. The owner runs a look-ahead
// of its ship on its publishing slot and packs the points, yaws, times and hit ships into
// the block; a remote copy unpacks what arrives and, once both the times and the points of
// a new set are there, hands the set to its interpolation.
//
// Owned by its NetworkedShip; main thread only.

#include <cstddef>
#include <cstdint>
#include <span>

#include "game/net/NetworkedShipState.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class NetworkedShip;

class RacerPredictedPoints {
 public:
  static constexpr int kSimulatedSlots = NetworkedShipState::kSimulatedSlots;
  static constexpr std::size_t kPackedPointBytes = NetworkedShipState::kPackedPointBytes;
  static constexpr std::size_t kPackedRotationBytes = NetworkedShipState::kPackedRotationBytes;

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

 private:
  void PackSimulatedSlots();
  void PackSimulatedRotations();

  NetworkedShip& m_racer;
  // False while the last points that came lay beyond the packed range.
  bool m_pointsUsable = true;
  // While a prediction run sets the slots one by one, they go onto the wire once, at its end.
  bool m_packingDeferred = false;
  bool m_pointsToPack = false;
  bool m_rotationsToPack = false;
};

}  // namespace SKV
