#pragma once
// The per-user weights of the random level roll: one integer per level scene, kept in the
// user's preferences as a JSON object of scene names.

#include <cstdint>
#include <map>
#include <string>

#include "game/core/player/ISaveable.hpp"

namespace SKV {

class LevelSelectWeighting : public Managers::ISaveable {
 public:
  static constexpr const char* SAVE_KEY = "LEVEL_SELECT_PROBABILITIES";

  std::map<std::string, std::int32_t> Weights;

  bool Save(Managers::SaveManager& saveManager) override;
  // An empty value empties the weights; one that does not parse leaves them as they are.
  bool Load(Managers::SaveManager& saveManager) override;
};

}  // namespace SKV
