#pragma once
// A developer's probe for checking the placement on a track: put it anywhere on the track
// and it logs the race distance it measures there every frame.

#include "game/track/paths/RacePlacement.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/rendering/Gizmos.hpp"

namespace SKV {

class LevelPath;

class PlacementTest : public Platform::Behaviour, public Platform::IDrawGizmos {
 public:
  LevelPath* path = nullptr;
  RacePlacement placement;
  // Frames to wait before taking the path, so the path has registered its nodes.
  int countdown = 1;

  void OnDrawGizmos() override;

 protected:
  void Update() override;

 private:
  bool m_placed = false;
};

}  // namespace SKV
