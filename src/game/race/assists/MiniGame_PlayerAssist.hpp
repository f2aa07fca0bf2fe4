#pragma once
// The boost mini game of a level: its collectable points, hidden until the game shows them.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class MiniGamePoint_PlayerAssist;
class IRacer;
class PathPoint;

class MiniGame_PlayerAssist : public Platform::Behaviour {
 public:
  std::vector<Platform::Ref<MiniGamePoint_PlayerAssist>> points;
  // Not used.
  const PathPoint* ClosestNode = nullptr;

  // Every point collectable by anyone again (an editor binding).
  void Reset();
  // Every point claimed and hidden.
  void Hide();
  // Told by a point when it is taken; nothing more comes of it.
  void PointClaimed(IRacer* ship) {}

 protected:
  void Start() override;
};

}  // namespace SKV
