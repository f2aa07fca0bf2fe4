/*
 * Stores the level weights as the text of one JSON object under SAVE_KEY and reads them back with
 * checks. The two calls share the text that the last Load failed to read: Load sets or clears it,
 * and Save logs it once before replacing it.
 */
#include "game/track/levels/LevelSelectWeighting.hpp"

#include <nlohmann/json.hpp>

#include "game/core/player/SaveManager.hpp"
#include "platform/engine/assets/JsonFields.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV {

bool LevelSelectWeighting::Save(Managers::SaveManager& saveManager) {
  if (m_unreadableStoredValue) {
    Platform::Console::LogWarning("[LevelManager] Replacing unreadable level weights: " + *m_unreadableStoredValue);
    m_unreadableStoredValue.reset();
  }
  saveManager.SetValue(SAVE_KEY, nlohmann::json(Weights).dump());
  return true;
}

bool LevelSelectWeighting::Load(Managers::SaveManager& saveManager) {
  const std::string value = saveManager.GetValue(SAVE_KEY);
  m_unreadableStoredValue.reset();
  try {
    // Parsing empty text would throw, so an empty value becomes JSON null and clears the weights,
    // as a stored "null" does.
    const nlohmann::json j = value.empty() ? nlohmann::json() : nlohmann::json::parse(value);
    if (j.is_null()) {
      Weights.clear();
      return true;
    }
    if (!j.is_object()) throw Platform::JsonFieldError("", std::string("expected an object, found ") + j.type_name());
    // Filled apart and moved over at the end: a bad second entry then fails without having changed
    // Weights.
    std::map<std::string, std::int32_t> read;
    for (const auto& [scene, weight] : j.items())
      Platform::JsonFields::InField(scene, [&] { read[scene] = Platform::JsonFields::ReadInteger<std::int32_t>(weight); });
    Weights = std::move(read);
    return true;
  } catch (const std::exception& e) {
    Platform::Console::LogError(std::string("[LevelManager] Level weights not read: ") + e.what());
    m_unreadableStoredValue = value;
    return false;
  }
}

}  // namespace SKV
