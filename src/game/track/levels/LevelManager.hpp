#pragma once
// The levels: the configured list, the level loaded now and the one to load next. Level
// scenes load additively beside the persistent scene; listeners hear before and after
// every load and unload. Deciders only set the target; the game flow switches to it.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/LevelFilter.hpp"
#include "game/track/levels/LevelSelectWeighting.hpp"

namespace SKV::Managers {

class LevelManager : public GameSystem<ILevelManagerListener>, public ILevelManager {
 public:
  LevelManager();
  ~LevelManager() override;

  void Initialise(const GameManagerConfig& config) override;

  const LevelConfig* CurrentLevel() const override { return Resolve(m_currentLevel); }
  const LevelConfig* TargetLevel() const override { return Resolve(m_targetLevel); }
  const LevelConfig* TutorialLevel() const override;
  bool IsChangingLevel() const noexcept override { return m_isChangingLevel; }
  bool IsLevelLoaded() const noexcept { return CurrentLevel() != nullptr; }
  const std::vector<LevelConfig>& Levels() const noexcept { return Config.Levels; }
  void AddListener(ILevelManagerListener* listener) override { GameSystem::AddListener(listener); }
  void RemoveListener(ILevelManagerListener* listener) override { GameSystem::RemoveListener(listener); }

  // Listeners hear of it even when the target stays the same. A level that is not one of the
  // list is refused (logged): the target is then none.
  void SetTargetLevel(const LevelConfig* level) override;
  void SwitchToTargetLevel() override;
  void LoadTargetLevel();
  void LoadLevelAsync(const LevelConfig* level);
  void UnloadLevelAsync(const LevelConfig* level);
  void UnloadCurrentLevel() override;
  void UnloadAndResetTargetLevel();

  std::vector<const LevelConfig*> GetLevels(LevelFilter filter) const;
  // -1 when the level is not in the list.
  std::int32_t GetLevelId(const LevelConfig* level) const override;
  // The next fitting level after the start, wrapping round to the start itself; -1 when none
  // fits.
  std::int32_t GetNextLevelId(std::int32_t startLevelId, LevelFilter filter) const override;

  // The roll's weights are LevelSelectWeights, loaded and saved through the save manager.
  std::map<std::string, std::int32_t>* LevelWeightsByScene() override { return &LevelSelectWeights.Weights; }
  bool LoadLevelSelectWeights() override;
  bool SaveLevelSelectWeights() override;

  LevelManagerConfig Config;
  LevelSelectWeighting LevelSelectWeights;

 private:
  // A level of the list by its place. A second Initialise replaces the list, and with it the
  // generation: a handle of the old list reads as gone instead of pointing into freed storage.
  struct LevelHandle {
    std::int32_t index = -1;
    std::uint32_t generation = 0;
    bool operator==(const LevelHandle&) const = default;
  };
  LevelHandle HandleOf(const LevelConfig* level) const;
  const LevelConfig* Resolve(LevelHandle handle) const;
  // The level of the new list with the same scene, or none.
  LevelHandle Rebind(const std::string& scene) const;

  std::uint32_t m_generation = 1;
  LevelHandle m_currentLevel;
  LevelHandle m_targetLevel;
  bool m_isChangingLevel = false;
  // Scene operations finish after frames; they must not reach a manager that has gone.
  std::shared_ptr<LevelManager*> m_self;
};

}  // namespace SKV::Managers
