#pragma once
// The rules of a multi-lap track: the lap count, and the branching zones of the track that
// move on to their next alternative at every counted lap.

#include <cstdint>
#include <vector>

#include "game/track/paths/BranchingZonePaths.hpp"
#include "game/track/race/GameRules.hpp"

namespace SKV {

struct MultilapConfig {
  std::int32_t TotalLaps = 4;
};
AERORIG_ASSET(MultilapConfig, TotalLaps);

class Multilap : public GameRules {
 public:
  SKV::MultilapConfig MultilapConfig;

  // The lap count comes with the rest of the level's rules.
  void SetConfig(const nlohmann::json& config) override;

  // Moves every branching zone of the track one alternative on; called for each counted
  // forward crossing of the finish line.
  void UpdateLapCount() override;

  bool CountsLaps() const override { return true; }
  std::int32_t LapsToRace() const override { return MultilapConfig.TotalLaps; }

  std::vector<BranchingZonePaths*> m_branchingZonePaths;

 protected:
  void Start() override;
};

}  // namespace SKV
