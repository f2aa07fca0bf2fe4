/*
 * Parses a level's JSON into rules structs, replacing the live ones only after parsing succeeds.
 */
#include "game/track/GameRules.hpp"

#include "game/track/Multilap.hpp"
#include "platform/engine/Console.hpp"

namespace SKV {

namespace {

template <typename T>
bool ReadRules(const nlohmann::json& config, T& into, const Platform::Object* context) {
  // Anything but an object, such as null, is refused without a log entry.
  if (!config.is_object()) return false;
  try {
    into = config.get<T>();
    return true;
  } catch (const std::exception& e) {
    Platform::Console::LogError(std::string("[GameRules] Bad level rules: ") + e.what(), context);
    return false;
  }
}

}  // namespace

void GameRules::SetConfig(const nlohmann::json& config) { ReadRules(config, Config, this); }

void Multilap::SetConfig(const nlohmann::json& config) {
  // Both parts go into locals first, so a bad lap count cannot leave new general rules beside old
  // laps.
  GameRulesConfig rules;
  SKV::MultilapConfig laps;
  if (ReadRules(config, rules, this) && ReadRules(config, laps, this)) {
    Config = rules;
    MultilapConfig = laps;
  }
}

}  // namespace SKV
