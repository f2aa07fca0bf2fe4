#pragma once
// The rules of a multi-lap track.

#include <cstdint>

#include "game/track/GameRules.hpp"

namespace SKV {

struct MultilapConfig {
  std::int32_t TotalLaps = 3;
};
AERORIG_ASSET(MultilapConfig, TotalLaps);

class Multilap : public GameRules {
 public:
  SKV::MultilapConfig MultilapConfig;

  // The lap count comes with the rest of the level's rules.
  void SetConfig(const nlohmann::json& config) override;

  // Points every branching-zone path of the track at the new lap. Counted here until the
  // track's branching zones exist.
  virtual void UpdateLapCount() { ++lapCountUpdates; }

  int lapCountUpdates = 0;
};

}  // namespace SKV
