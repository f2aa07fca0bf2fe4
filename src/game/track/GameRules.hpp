#pragma once
// A track's rules object: what kind of race the track runs and whether its finish line
// counts in one direction only. Multi-lap tracks carry a Multilap, with the lap count.

#include "game/track/RulesType.hpp"
#include "platform/engine/AssetLoader.hpp"
#include "platform/engine/Behaviour.hpp"

namespace SKV {

struct GameRulesConfig {
  RulesType Type = RulesType::Multilap;
  bool IsDirectionalFinish = false;
};
AERORIG_ASSET(GameRulesConfig, Type, IsDirectionalFinish);

class GameRules : public Platform::Behaviour {
 public:
  GameRulesConfig Config;
};

}  // namespace SKV
