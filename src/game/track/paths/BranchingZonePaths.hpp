#pragma once
// Sets of alternative zones of a track of which one is live at a time; each counted lap
// moves every set on to its next alternative.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

struct Branching_Path {
  std::vector<Platform::Ref<Platform::GameObject>> zones;
  // The live alternative.
  int startingZone = 0;
  // Start on a random alternative.
  bool isRandom = false;

  // Only the live alternative stays active; an index outside the list leaves all off.
  void ActivateNewZone();
};

class BranchingZonePaths : public Platform::Behaviour {
 public:
  std::vector<Branching_Path> paths;

  void UpdateZone();

 protected:
  void Start() override;
};

}  // namespace SKV
