#pragma once
// A racer's progress on the race position path: its node, lap distance, lap, how often it
// has reversed over the start line, its race clock and its place. Updated every frame on
// every device for every racer; only the racer's owner publishes the node.

#include <cstdint>

#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class IPathNode;
class LevelPath;
class IRacer;
class PathPoint;

class RacePlacement {
 public:
  float raceTime = 0.0f;
  // Along the current lap from the start line; runs past the lap's length while crossing it.
  float LapDistance = 0.0f;
  // -1 before the first crossing of the start line.
  std::int32_t lap = -1;
  // Reversals from the starting node back onto the final node since the last jump forward.
  std::int32_t backwards = 0;
  Platform::Ref<PathPoint> node;
  // The node as the race reads it; null without one.
  const IPathNode* CurrentNode() const noexcept;
  Platform::Ref<IRacer> MyShip;
  // 1 for the leader.
  std::int32_t m_place = 1;

  LevelPath* Path() const noexcept { return m_path.Get(); }
  std::int32_t Place() const noexcept { return m_place; }
  void SetPlace(std::int32_t place) noexcept { m_place = place; }

  // The distance raced; negative (still to go to the line) before the first crossing.
  float RaceDistance() const;
  // RaceDistance; the arguments are not used.
  float GetRaceDistance(Platform::Vector3 position, Platform::Vector3 velocity) const { return RaceDistance(); }
  // The share of the lap done; 0 without a node or path.
  float GetLapProgress(Platform::Vector3 position, Platform::Vector3 velocity) const;

  void SetShip(IRacer* ship);
  // Online, the owner publishes the node's id.
  void SetNode(PathPoint* newNode);
  // A new path puts the placement on its final node; the same path again changes nothing.
  void SetPath(LevelPath* path, Platform::Vector3 position);
  // The closest node once the racer has crossed the line (or when forced), the final node
  // before.
  void FindNearestNode(Platform::Vector3 position, bool forceNearest);
  void CrossedFinishLine();
  // Started and not yet finished.
  bool IsRacing() const;
  // The ranking rule: flagged not-finished racers behind, finished racers ahead of those
  // still racing, racers by distance, the rest by race time. Ties are never ahead.
  bool IsAhead(const RacePlacement* other) const;

  // What the ranking rule reads of a placement. Ranking the field compares each racer with
  // many others, so the field's ranking reads each once.
  struct Standing {
    bool hasShip = false;
    bool flagged = false;  // not finished, as the race publishes it
    bool racing = false;
    float distance = 0.0f;  // read only while racing
    float raceTime = 0.0f;
  };
  // `networked`: as Networked() reads it for the field.
  Standing ReadStanding(bool networked) const;
  // Whether the race is online, where flags are read as published.
  static bool Networked();
  static bool IsAhead(const Standing& mine, const Standing& other);
  // The per-frame step; a time of -1 leaves the race clock alone.
  void Update(Platform::Vector3 position, Platform::Vector2 velocity, std::int32_t lapCount, float time);

 private:
  float LapLength() const;

  Platform::Ref<LevelPath> m_path;
};

}  // namespace SKV
