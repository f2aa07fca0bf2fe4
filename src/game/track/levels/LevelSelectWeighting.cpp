#include "game/track/levels/LevelSelectWeighting.hpp"

#include <nlohmann/json.hpp>

#include "game/core/player/SaveManager.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV {

bool LevelSelectWeighting::Save(Managers::SaveManager& saveManager) {
  saveManager.SetValue(SAVE_KEY, nlohmann::json(Weights).dump());
  return true;
}

bool LevelSelectWeighting::Load(Managers::SaveManager& saveManager) {
  const std::string value = saveManager.GetValue(SAVE_KEY);
  try {
    const nlohmann::json j = value.empty() ? nlohmann::json() : nlohmann::json::parse(value);
    if (j.is_null()) {
      Weights.clear();
      return true;
    }
    Weights = j.get<std::map<std::string, std::int32_t>>();
  } catch (const std::exception& e) {
    Platform::Console::LogError(std::string("[LevelManager] Level weights not read: ") + e.what());
  }
  return true;
}

}  // namespace SKV
