/*
 * Ties a track's rules object to the managers. On waking it registers for level loads and hands
 * its starting slots to the ship manager; when the level is loaded it passes itself to the race
 * manager, which calls back into SetConfig with the level's JSON. Both SetConfig versions parse
 * through ReadRules, so a malformed configuration leaves the current rules standing.
 */
#include "game/track/race/GameRules.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/track/race/Multilap.hpp"
#include "game/track/race/RaceManager.hpp"
#include "game/core/managers/IShipManager.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV {

namespace {

// get builds a complete T before the assignment, so a throw midway leaves the target as it was.
// JSON that is not an object, such as null, returns false without a log line.
template <typename T>
bool ReadRules(const nlohmann::json& config, T& into, const Platform::Object* context) {
  if (!config.is_object()) return false;
  try {
    into = config.get<T>();
    return true;
  } catch (const std::exception& e) {
    Platform::Console::LogError(std::string("[GameRules] Bad level rules: ") + e.what(), context);
    return false;
  }
}

Managers::ILevelManager* Levels() {
  return GameManager::Get<Managers::ILevelManager>();
}

}  // namespace

void GameRules::Awake() {
  if (!centerPath) centerPath = bestPath;
  if (Managers::ILevelManager* levels = Levels()) {
    levels->AddListener(this);
    m_listening = true;
  }
  if (auto* ships = GameManager::Get<Managers::IShipManager>()) ships->UpdateSpawnPoints(spawnPoints);
}

void GameRules::OnDestroy() {
  // Set only when Awake found a level manager, so an object that never registered does not try to
  // unregister.
  if (!m_listening) return;
  if (Managers::ILevelManager* levels = Levels()) levels->RemoveListener(this);
}

void GameRules::SetConfig(const nlohmann::json& config) { ReadRules(config, Config, this); }

void GameRules::OnLevelLoaded(const LevelConfig*) {
  SetGameMusic();
  if (auto* races = GameManager::Get<Managers::RaceManager>()) races->SetLevelReferences(this);
}

void GameRules::SetGameMusic() {
  Managers::ILevelManager* levels = Levels();
  if (!levels || !levels->CurrentLevel()) Platform::Console::LogError("[Music] Couldn't find level", this);
}

Platform::Vector3 GameRules::GetFinishDirection() const {
  switch (Config.FinishDirection) {
    case GameRulesConfig::Direction::Up:
      return {0.0f, 0.0f, 1.0f};
    case GameRulesConfig::Direction::Down:
      return {0.0f, 0.0f, -1.0f};
    case GameRulesConfig::Direction::Left:
      return {-1.0f, 0.0f, 0.0f};
    case GameRulesConfig::Direction::Right:
      return {1.0f, 0.0f, 0.0f};
  }
  return {0.0f, 1.0f, 0.0f};
}

void Multilap::SetConfig(const nlohmann::json& config) {
  GameRulesConfig rules;
  SKV::MultilapConfig laps;
  // Both parts are read into locals and stored only if both succeed, so a bad lap count cannot
  // leave new base rules beside old laps.
  if (ReadRules(config, rules, this) && ReadRules(config, laps, this)) {
    Config = rules;
    MultilapConfig = laps;
  }
}

void Multilap::Start() { m_branchingZonePaths = Platform::Object::FindObjectsOfType<BranchingZonePaths>(true); }

void Multilap::UpdateLapCount() {
  for (BranchingZonePaths* paths : m_branchingZonePaths)
    if (paths) paths->UpdateZone();
}

}  // namespace SKV
