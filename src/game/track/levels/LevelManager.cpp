#include "game/track/levels/LevelManager.hpp"

#include <algorithm>

#include "game/core/player/SaveManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/root/GameManagerConfig.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/scenes/SceneManager.hpp"

namespace SKV::Managers {

namespace {

std::string Describe(const LevelConfig* level) { return level ? level->Scene + " (SKV.LevelConfig)" : std::string(); }

}  // namespace

LevelManager::LevelManager() : m_self(std::make_shared<LevelManager*>(this)) {}

LevelManager::~LevelManager() { *m_self = nullptr; }

void LevelManager::Initialise(const GameManagerConfig& config) {
  Config = config.LevelManagerConfig;
  GameSystem::Initialise(config);
  Platform::Console::Log(std::string("[LevelManager] Target level default value: ") + (m_targetLevel ? "True" : "False"));
}

bool LevelManager::LoadLevelSelectWeights() {
  auto* saves = GameManager::Get<SaveManager>();
  return saves && saves->Load(LevelSelectWeights);
}

bool LevelManager::SaveLevelSelectWeights() {
  auto* saves = GameManager::Get<SaveManager>();
  return saves && saves->Save(LevelSelectWeights);
}

void LevelManager::SetTargetLevel(const LevelConfig* level) {
  Platform::Console::Log("[LevelManager] Set target level: " + Describe(level));
  const LevelConfig* previous = m_targetLevel;
  m_targetLevel = level;
  Listeners().Dispatch<&ILevelManagerListener::OnTargetLevelChanged>(previous, level);
}

void LevelManager::SwitchToTargetLevel() {
  if (m_isChangingLevel) return;
  UnloadLevelAsync(m_currentLevel);
  LoadTargetLevel();
}

void LevelManager::LoadTargetLevel() {
  if (m_targetLevel) LoadLevelAsync(m_targetLevel);
}

void LevelManager::LoadLevelAsync(const LevelConfig* level) {
  if (!level) return;
  m_isChangingLevel = true;
  const LevelConfig* current = m_currentLevel;
  Listeners().Dispatch<&ILevelManagerListener::OnLevelLoad>(current);
  auto operation = Platform::SceneManager::LoadSceneAsync(level->Scene, Platform::LoadSceneMode::Additive);
  if (!operation) return;
  std::weak_ptr<LevelManager*> self = m_self;
  operation->OnCompleted([self, level](Platform::SceneOperation&) {
    auto alive = self.lock();
    LevelManager* manager = alive ? *alive : nullptr;
    if (!manager) return;
    if (manager->m_targetLevel == level) {
      manager->m_targetLevel = nullptr;
      manager->m_currentLevel = level;
      manager->m_isChangingLevel = false;
      manager->Listeners().Dispatch<&ILevelManagerListener::OnLevelLoaded>(level);
    } else {
      // The target moved on while this one loaded: end on the latest.
      manager->UnloadLevelAsync(level);
      manager->LoadTargetLevel();
    }
  });
}

void LevelManager::UnloadLevelAsync(const LevelConfig* level) {
  if (!level) return;
  const Platform::Scene* scene = Platform::SceneManager::GetSceneByName(level->Scene);
  if (!scene || !scene->isLoaded()) return;
  auto operation = Platform::SceneManager::UnloadSceneAsync(level->Scene);
  if (!operation || (operation->isDone() && operation->failed())) return;
  m_isChangingLevel = true;
  Listeners().Dispatch<&ILevelManagerListener::OnLevelUnload>(level);
  std::weak_ptr<LevelManager*> self = m_self;
  operation->OnCompleted([self, level](Platform::SceneOperation&) {
    auto alive = self.lock();
    LevelManager* manager = alive ? *alive : nullptr;
    if (!manager) return;
    manager->m_currentLevel = nullptr;
    manager->m_isChangingLevel = false;
    manager->Listeners().Dispatch<&ILevelManagerListener::OnLevelUnloaded>(level);
  });
}

void LevelManager::UnloadCurrentLevel() {
  if (!m_currentLevel) return;
  UnloadLevelAsync(m_currentLevel);
  m_targetLevel = nullptr;
}

void LevelManager::UnloadAndResetTargetLevel() {
  UnloadLevelAsync(m_targetLevel);
  m_targetLevel = nullptr;
}

std::vector<const LevelConfig*> LevelManager::GetLevels(LevelFilter filter) const {
  std::vector<const LevelConfig*> result;
  for (const LevelConfig& level : Config.Levels)
    if (filter.DoesFit(level)) result.push_back(&level);
  return result;
}

std::int32_t LevelManager::GetLevelId(const LevelConfig* level) const {
  if (!level) return -1;
  for (std::size_t i = 0; i < Config.Levels.size(); ++i)
    if (&Config.Levels[i] == level) return static_cast<std::int32_t>(i);
  return -1;
}

std::int32_t LevelManager::GetNextLevelId(std::int32_t startLevelId, LevelFilter filter) const {
  const auto count = static_cast<std::int32_t>(Config.Levels.size());
  for (std::int32_t i = std::max(startLevelId + 1, 0); i < count; ++i)
    if (filter.DoesFit(Config.Levels[static_cast<std::size_t>(i)])) return i;
  for (std::int32_t i = 0; i <= std::min(startLevelId, count - 1); ++i)
    if (filter.DoesFit(Config.Levels[static_cast<std::size_t>(i)])) return i;
  return -1;
}

}  // namespace SKV::Managers
