#pragma once
// A track's rules object: its starting slots, its sun, its paths, and the rules
// configuration that says what kind of race the track runs. Multi-lap tracks carry a
// Multilap, with the lap count.

#include <vector>

#include "game/track/RulesType.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Behaviour.hpp"
#include "platform/engine/Ref.hpp"

namespace SKV {

class LevelPath;
class SpawnPoint;

struct GameRulesConfig {
  RulesType Type = RulesType::Multilap;
  bool IsDirectionalFinish = false;
};
AERORIG_ASSET(GameRulesConfig, Type, IsDirectionalFinish);

class GameRules : public Platform::Behaviour {
 public:
  GameRulesConfig Config;

  // A level's default rules as written in its configuration; fields it lacks keep theirs.
  // A malformed one is logged and changes nothing.
  virtual void SetConfig(const nlohmann::json& config);

  std::vector<SpawnPoint*> spawnPoints;
  // The track's sun.
  Platform::Ref<Platform::GameObject> m_directionalLight;
  LevelPath* bestPath = nullptr;
  LevelPath* centerPath = nullptr;
  // The lines bots choose from.
  std::vector<LevelPath*> aiPaths;
};

}  // namespace SKV
