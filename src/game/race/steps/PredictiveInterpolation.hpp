#pragma once
// A racer's look-ahead and the interpolation of remote ships along it.
//
// The device that owns a ship simulates it one second ahead with the same step functions
// the ship's frame uses (on a copied state, cv), and reports up to nine predicted points
// (position, yaw, time, ship hit) to the networked racer, which publishes them. Every
// other device moves its copy of the ship along those points on the session's shared
// clock. Main thread only.
//
// What comes from other devices is checked before it is used: the point count is held to
// the arrays; a set whose times are not finite, lie less than half a step apart or far from
// the shared clock is not followed (the ship stands still until usable points arrive); no
// motion that is not finite reaches the ship's transform; and a ship hit a point reports is
// replayed on the victim only when the two ships were within contact reach there.

#include <cstdint>
#include <functional>
#include <limits>

#include "game/race/steps/CachedVars.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IRacer;
class Ship;

class PredictiveInterpolation : public Platform::Behaviour {
 public:
  // The point callback: position, yaw (degrees), time from the start of the run (seconds),
  // the id of the ship predicted to be hit (-1 for none), and whether to count the point.
  using AddPoint = std::function<void(Platform::Vector3, float, float, int, bool)>;

  static constexpr float kStep = 1.0f / 60.0f;
  // Every 12th step is reported whatever happens (0.2 s, 0.4 s, ...).
  static constexpr int kForcedPointSteps = 12;
  // A contact point this soon after the last one reported is left out.
  static constexpr float kEventSpacing = 0.05f;
  // Correction gain for position and yaw.
  static constexpr float kInterpolateAcc = 2.0f;
  // The owner's points lie whole steps apart; half a step leaves room for the rounding of
  // a float clock hours into a session, and keeps the speed of a segment a real number.
  static constexpr float kMinPointGap = kStep * 0.5f;
  // A run reaches one second ahead and arrives within a link's delay: a time further than
  // this from the shared clock, either way, comes from no owner's run.
  static constexpr float kStampReach = 5.0f;
  // A ship whose object name contains this writes a trace line for every segment.
  static constexpr const char* kTracedRacerName = "[trace interpolation]";

  // --- fields, in the order the racer's record keeps them ---
  Platform::Ref<IRacer> networkedShip;
  // Duration of the current segment (seconds); 0 until a segment is set, and while the
  // points in hand give none to follow.
  float firstSimulatedTarget = 0.0f;
  // The predicted point the current segment starts at.
  int currentSimulatedEntry = 0;
  Platform::Vector3 posSnapshot;
  // Where the remote ship is shown.
  Platform::Vector3 targetPos;
  Platform::Vector3 targetPosSnapshot;
  Platform::Vector3 interpolateDir;
  float interpolateSpeed = 0.0f;  // units per second along interpolateDir
  float interpolateAcc = kInterpolateAcc;
  float targetRot2 = 0.0f;              // the remote ship's yaw, degrees
  float rotateInterpolateSpeed = 0.0f;  // degrees per second
  CachedVars cv;
  float m_biggestSimulatedTimestampAtCurrentSimulatedEntry_SimulatedTimestamp = -std::numeric_limits<float>::infinity();
  Platform::Vector3 m_biggestSimulatedTimestampAtCurrentSimulatedEntry_SimulatedPoint;
  float m_biggestSimulatedTimestampAtCurrentSimulatedEntry_SimulatedRotation = 0.0f;
  float m_biggestSimulatedTimestampAtCurrentSimulatedEntryPlusOne_SimulatedTimestamp = 0.0f;
  Platform::Vector3 m_biggestSimulatedTimestampAtCurrentSimulatedEntryPlusOne_SimulatedPoint;
  float m_biggestSimulatedTimestampAtCurrentSimulatedEntryPlusOne_SimulatedRotation = 0.0f;

  // --- the owner's side ---
  // One prediction of _duration seconds in steps of 1/60 s, each point reported to
  // _addPoint: point 0 at once, then every 12th step and every step with a wall contact
  // or a ship hit (contact points closer than 0.05 s to the last one left out). The
  // ship's position, rotation and buffer lines end as they were.
  void CreateAndSendSimulations(Ship& MyShip, float _duration, const AddPoint& _addPoint);
  // cv from the ship, its thrusters and its buffer lines.
  void InitCachedVars(Ship& MyShip);
  // cv back onto the ship, its thrusters and its buffer lines; the ship's body is placed at
  // the position cv started from. The prediction does not call it.
  void ApplyCachedVars(Ship& MyShip);

  // --- the other devices' side ---
  // A new set of points: follow it from point 0.
  void NewInterpolationData();
  // Once per rendered frame: advance along the points (at most one segment per frame),
  // then move and turn the ship object.
  void InterpolateClientSimulation();
  // A teleport: the ship stands at _pos facing _rot, its speeds zero.
  void ResetInterpolation(Platform::Vector3 _pos, float _rot);
  // No segment to follow: the ship stands where it is until a usable set arrives.
  void HoldStill();

 protected:
  void Awake() override;

 private:
  // Why the racer's predicted times cannot be followed, or null when they can.
  static const char* UnusableTimes(const IRacer& racer);
  // The segment from point e to point e + 1.
  void SetInterpolateSnapshot();
  // The run's pose and side buffer lines onto the ship, for the steps that cast from it.
  void MirrorOntoShip(Ship& MyShip) const;
  // Replays on the victim, where this device owns it, the ship hit point k reports.
  void ReplayReportedHit(int k);
};

}  // namespace SKV
