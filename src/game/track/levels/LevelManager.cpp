/*
 * Loads and unloads level scenes asynchronously and keeps track of which level is current and
 * which is the target. Both are held as handles, an index plus the generation of the level list,
 * and turned into pointers only through Resolve, so a handle from a replaced list yields null.
 * Completion callbacks compare their handle with the current target to decide whether the scene
 * that arrived is still wanted. Listeners are told at each stage.
 */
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

// m_self is a shared cell holding this manager's address. Callbacks keep a weak reference to it,
// so an operation finishing after the manager is gone finds an expired or null cell and does
// nothing.
LevelManager::LevelManager() : m_self(std::make_shared<LevelManager*>(this)) {}

LevelManager::~LevelManager() { *m_self = nullptr; }

void LevelManager::Initialise(const GameManagerConfig& config) {
  // The loaded level stays loaded across a new list: it is held on to when the new list has
  // its scene, so it can still be unloaded.
  const LevelConfig* current = CurrentLevel();
  // The pointers lead into Config.Levels, so the scene names must be copied before Config is
  // assigned.
  const LevelConfig* target = TargetLevel();
  const std::string currentScene = current ? current->Scene : std::string();
  const std::string targetScene = target ? target->Scene : std::string();
  Config = config.LevelManagerConfig;
  // Makes all earlier handles stale. A level at index 3 in generation 1 may come back from Rebind
  // as index 0 in generation 2, and the old handle no longer resolves.
  ++m_generation;
  m_currentLevel = current ? Rebind(currentScene) : LevelHandle{};
  m_targetLevel = target ? Rebind(targetScene) : LevelHandle{};
  GameSystem::Initialise(config);
  Platform::Console::Log(std::string("[LevelManager] Target level default value: ") + (TargetLevel() ? "True" : "False"));
}

LevelManager::LevelHandle LevelManager::HandleOf(const LevelConfig* level) const {
  const std::int32_t index = GetLevelId(level);
  return index >= 0 ? LevelHandle{index, m_generation} : LevelHandle{};
}

const LevelConfig* LevelManager::Resolve(LevelHandle handle) const {
  if (handle.generation != m_generation || handle.index < 0 ||
      static_cast<std::size_t>(handle.index) >= Config.Levels.size())
    return nullptr;
  return &Config.Levels[static_cast<std::size_t>(handle.index)];
}

// Matches by scene name, the first entry winning; a scene not in the list gives an empty handle.
LevelManager::LevelHandle LevelManager::Rebind(const std::string& scene) const {
  for (std::size_t i = 0; i < Config.Levels.size(); ++i)
    if (Config.Levels[i].Scene == scene) return {static_cast<std::int32_t>(i), m_generation};
  return {};
}

bool LevelManager::LoadLevelSelectWeights() {
  auto* saves = GameManager::Get<SaveManager>();
  return saves && saves->Load(LevelSelectWeights);
}

bool LevelManager::SaveLevelSelectWeights() {
  auto* saves = GameManager::Get<SaveManager>();
  return saves && saves->Save(LevelSelectWeights);
}

// Returns the entry in Config.Levels with the tutorial's scene, not Config.TutorialLevel itself,
// because GetLevelId recognises levels by address. Null when the list lacks that scene.
const LevelConfig* LevelManager::TutorialLevel() const {
  if (Config.TutorialLevel.Scene.empty()) return nullptr;
  return Resolve(Rebind(Config.TutorialLevel.Scene));
}

void LevelManager::SetTargetLevel(const LevelConfig* level) {
  Platform::Console::Log("[LevelManager] Set target level: " + Describe(level));
  const LevelHandle handle = HandleOf(level);
  if (level && handle.index < 0)
    Platform::Console::LogWarning("[LevelManager] " + Describe(level) + " is not one of the levels: no target");
  // Read before the handle is replaced, since listeners get both old and new. A level outside the
  // list clears the target.
  const LevelConfig* previous = TargetLevel();
  m_targetLevel = handle;
  Listeners().Dispatch<&ILevelManagerListener::OnTargetLevelChanged>(previous, TargetLevel());
}

// Does nothing while a change is under way. The unload is requested before the load; with no
// current level it is a no-op.
void LevelManager::SwitchToTargetLevel() {
  if (m_isChangingLevel) return;
  UnloadLevelAsync(CurrentLevel());
  LoadTargetLevel();
}

void LevelManager::LoadTargetLevel() {
  if (const LevelConfig* target = TargetLevel()) LoadLevelAsync(target);
}

void LevelManager::LoadLevelAsync(const LevelConfig* level) {
  if (!level) return;
  m_isChangingLevel = true;
  Listeners().Dispatch<&ILevelManagerListener::OnLevelLoad>(CurrentLevel());
  auto operation = Platform::SceneManager::LoadSceneAsync(level->Scene, Platform::LoadSceneMode::Additive);
  if (!operation) return;
  std::weak_ptr<LevelManager*> self = m_self;
  // The scene name is captured by value so the scene can still be unloaded if the list, and with
  // it the handle, has been replaced by the time loading ends.
  operation->OnCompleted([self, handle = HandleOf(level), scene = level->Scene](Platform::SceneOperation&) {
    auto alive = self.lock();
    LevelManager* manager = alive ? *alive : nullptr;
    if (!manager) return;
    // If the target went from A to B while A was loading, A's handle no longer matches: A is
    // unloaded and B is loaded. On a match the target is used up and becomes the current level.
    if (handle.index >= 0 && manager->m_targetLevel == handle) {
      manager->m_targetLevel = {};
      manager->m_currentLevel = handle;
      manager->m_isChangingLevel = false;
      manager->Listeners().Dispatch<&ILevelManagerListener::OnLevelLoaded>(manager->CurrentLevel());
    } else {
      // The target moved on while this one loaded (or the list it came from is gone): end on
      // the latest.
      if (const LevelConfig* loaded = manager->Resolve(handle))
        manager->UnloadLevelAsync(loaded);
      else
        Platform::SceneManager::UnloadSceneAsync(scene);
      manager->LoadTargetLevel();
    }
  });
}

void LevelManager::UnloadLevelAsync(const LevelConfig* level) {
  if (!level) return;
  const Platform::Scene* scene = Platform::SceneManager::GetSceneByName(level->Scene);
  // These checks come before the changing flag is set, so an unload that never starts does not
  // block SwitchToTargetLevel.
  if (!scene || !scene->isLoaded()) return;
  auto operation = Platform::SceneManager::UnloadSceneAsync(level->Scene);
  if (!operation || (operation->isDone() && operation->failed())) return;
  m_isChangingLevel = true;
  Listeners().Dispatch<&ILevelManagerListener::OnLevelUnload>(level);
  std::weak_ptr<LevelManager*> self = m_self;
  operation->OnCompleted([self, handle = HandleOf(level)](Platform::SceneOperation&) {
    auto alive = self.lock();
    LevelManager* manager = alive ? *alive : nullptr;
    if (!manager) return;
    manager->m_currentLevel = {};
    manager->m_isChangingLevel = false;
    // Listeners get null here if the level list was replaced during the unload.
    manager->Listeners().Dispatch<&ILevelManagerListener::OnLevelUnloaded>(manager->Resolve(handle));
  });
}

void LevelManager::UnloadCurrentLevel() {
  const LevelConfig* current = CurrentLevel();
  if (!current) return;
  UnloadLevelAsync(current);
  m_targetLevel = {};
}

void LevelManager::UnloadAndResetTargetLevel() {
  UnloadLevelAsync(TargetLevel());
  m_targetLevel = {};
}

// The pointers lead into Config.Levels and hold only until Initialise replaces the list.
std::vector<const LevelConfig*> LevelManager::GetLevels(LevelFilter filter) const {
  std::vector<const LevelConfig*> result;
  for (const LevelConfig& level : Config.Levels)
    if (filter.DoesFit(level)) result.push_back(&level);
  return result;
}

// Compares addresses, so a copy of a listed level gives -1.
std::int32_t LevelManager::GetLevelId(const LevelConfig* level) const {
  if (!level) return -1;
  for (std::size_t i = 0; i < Config.Levels.size(); ++i)
    if (&Config.Levels[i] == level) return static_cast<std::int32_t>(i);
  return -1;
}

// Searches after the start, then wraps round and tries the start itself last. With five levels and
// start 3 the order is 4, 0, 1, 2, 3. Start -1 checks the whole list once, and -1 comes back when
// nothing fits.
std::int32_t LevelManager::GetNextLevelId(std::int32_t startLevelId, LevelFilter filter) const {
  const auto count = static_cast<std::int32_t>(Config.Levels.size());
  for (std::int32_t i = std::max(startLevelId + 1, 0); i < count; ++i)
    if (filter.DoesFit(Config.Levels[static_cast<std::size_t>(i)])) return i;
  for (std::int32_t i = 0; i <= std::min(startLevelId, count - 1); ++i)
    if (filter.DoesFit(Config.Levels[static_cast<std::size_t>(i)])) return i;
  return -1;
}

}  // namespace SKV::Managers
