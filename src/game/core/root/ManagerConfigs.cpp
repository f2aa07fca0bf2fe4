/*
 * Reads the bots' names from a JSON asset, turning each failure into a logged error and an empty
 * list.
 */
#include "game/core/root/ManagerConfigs.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/Resources.hpp"

namespace SKV {

std::vector<std::string> ShipManagerConfig::GetBotNames() const {
  std::string error;
  std::optional<nlohmann::json> text = Platform::Resources::LoadJson(BotNamesFile, &error);
  if (!text) {
    Platform::Console::LogError("[ShipManager] bot names: " + error);
    return {};
  }
  auto names = text->find("botNames");
  // On JSON that is not an object, find gives end(), so the lookup may come before the type check.
  if (!text->is_object() || names == text->end() || !names->is_array()) {
    Platform::Console::LogError("[ShipManager] bot names: \"" + BotNamesFile + "\" has no botNames array");
    return {};
  }
  std::vector<std::string> result;
  // Entries that are not strings are skipped without a log: ["Ann", 3, "Bo"] gives two names.
  for (const auto& name : *names)
    if (name.is_string()) result.push_back(name.get<std::string>());
  return result;
}

}  // namespace SKV
