#pragma once
// What the level manager tells its listeners about level changes.

namespace SKV {
struct LevelConfig;
}

namespace SKV::Managers {

class ILevelManagerListener {
 public:
  virtual ~ILevelManagerListener() = default;
  virtual void OnTargetLevelChanged(const LevelConfig* oldTargetLevel, const LevelConfig* newTargetLevel) {}
  virtual void OnLevelLoad(const LevelConfig* level) {}
  virtual void OnLevelLoaded(const LevelConfig* level) {}
  virtual void OnLevelUnload(const LevelConfig* level) {}
  virtual void OnLevelUnloaded(const LevelConfig* level) {}
};

}  // namespace SKV::Managers
