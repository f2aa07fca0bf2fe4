#pragma once
// A track's rules object, the track's entry point for the race: its starting slots, its
// sun, its paths, and the rules configuration that says how the race on it is finished.
// It hands itself to the race manager once its level has loaded. Multi-lap tracks carry a
// Multilap, with the lap count.

#include <vector>

#include "game/core/managers/ILevelManagerListener.hpp"
#include "game/core/managers/IRaceRules.hpp"
#include "game/track/race/RulesType.hpp"
#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector3.hpp"

namespace SKV {

class CameraPanPoint;
class LevelPath;
class SpawnPoint;
class TrackCamera;

struct GameRulesConfig {
  AERORIG_NESTED_ENUM(Direction, std::int32_t, (Up, 0), (Down, 1), (Left, 2), (Right, 3));

  // A crossing of the finish line is ignored while the ship's placement has no node yet or
  // stands on a starting node.
  bool IsDirectionalFinish = true;
  Direction FinishDirection = Direction::Up;
  RulesType Type = RulesType::Multilap;
};
AERORIG_ASSET(GameRulesConfig, IsDirectionalFinish, FinishDirection, Type);

class GameRules : public Platform::Behaviour, public Managers::ILevelManagerListener, public IRaceRules {
 public:
  GameRulesConfig Config;

  bool IsMultilapRace() const override {
    return Config.Type == RulesType::Multilap || Config.Type == RulesType::MultilapReverse;
  }
  bool IsDirectionalFinishLine() const override { return Config.IsDirectionalFinish; }

  // A level's default rules as written in its configuration; fields it lacks keep their
  // defaults. A malformed one is logged and changes nothing.
  virtual void SetConfig(const nlohmann::json& config);

  void OnLevelLoaded(const LevelConfig* level) override;
  // The race music is the game flow's; this only reports a level that cannot be found.
  void SetGameMusic();
  // The crossing direction in the track's plane; (0, 1, 0) for an unknown value.
  Platform::Vector3 GetFinishDirection() const;

  // Handles: the slots and paths belong to the track's scene and go with it.
  std::vector<Platform::Ref<SpawnPoint>> spawnPoints;
  // Where the camera looks at the whole map while spectating.
  Platform::Vector3 mapCameraPosition;
  // The lobby's pan poses, in order, and the trackside cameras of the spectator view.
  std::vector<CameraPanPoint*> cameraPanPoints;
  std::vector<TrackCamera*> trackCameraList;
  // The track's sun.
  Platform::Ref<Platform::GameObject> m_directionalLight;
  Platform::Ref<LevelPath> bestPath;
  Platform::Ref<LevelPath> centerPath;
  // The lines bots choose from.
  std::vector<Platform::Ref<LevelPath>> aiPaths;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  bool m_listening = false;
};

}  // namespace SKV
