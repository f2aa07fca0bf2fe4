#pragma once
// The per-user weights of the random level roll: one integer per level scene, kept in the
// user's preferences as a JSON object of scene names.

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "game/core/player/ISaveable.hpp"

namespace SKV {

class LevelSelectWeighting : public Managers::ISaveable {
 public:
  static constexpr const char* SAVE_KEY = "LEVEL_SELECT_PROBABILITIES";

  std::map<std::string, std::int32_t> Weights;

  // Saving over a stored value that the last Load could not read logs that value first, so
  // what the player had is not lost without a trace.
  bool Save(Managers::SaveManager& saveManager) override;
  // An empty value empties the weights. One that does not read as an object of whole
  // numbers is logged, leaves the weights as they are and makes Load report failure.
  bool Load(Managers::SaveManager& saveManager) override;

 private:
  std::optional<std::string> m_unreadableStoredValue;
};

}  // namespace SKV
