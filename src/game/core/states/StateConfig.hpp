#pragma once
// The game flow's configuration assets: one per state, gathered under the menus, matchmaking
// and gameplay main states. Templates and scenes are named by their asset names.

#include <string>

#include "game/core/util/BotGamerTags.hpp"
#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/math/Color.hpp"

namespace SKV {

struct HubConfig {};
AERORIG_ASSET(HubConfig);

struct GarageConfig {};
AERORIG_ASSET(GarageConfig);

struct UnlockConfig {
  std::string UnlockAnimationPrefab = "UnlockAnimation";  // the reveal's scene object
};
AERORIG_ASSET(UnlockConfig, UnlockAnimationPrefab);

struct LevelSelectConfig {
  std::string OfflineLevelPrefab = "OfflineLevel";  // a level button
};
AERORIG_ASSET(LevelSelectConfig, OfflineLevelPrefab);

struct MenusConfig {
  SKV::HubConfig HubConfig;
  SKV::GarageConfig GarageConfig;
  SKV::UnlockConfig UnlockConfig;
  SKV::LevelSelectConfig LevelSelectConfig;
};
AERORIG_ASSET(MenusConfig, HubConfig, GarageConfig, UnlockConfig, LevelSelectConfig);

struct MatchMakingConfig {};
AERORIG_ASSET(MatchMakingConfig);

struct NotStartedConfig {};
AERORIG_ASSET(NotStartedConfig);

struct ReadyConfig {
  Platform::Color TextHighlightColor;
  std::string PregameScene;
};
AERORIG_ASSET(ReadyConfig, TextHighlightColor, PregameScene);

struct PlayConfig {};
AERORIG_ASSET(PlayConfig);

struct PlacementConfig {};
AERORIG_ASSET(PlacementConfig);

struct SpectateConfig {
  std::string LeaderboardPrefab;
  std::string SpectateScene;
};
AERORIG_ASSET(SpectateConfig, LeaderboardPrefab, SpectateScene);

struct LevelCompleteConfig {
  // Editor-made names for bots; when there are none, the results fetch some for the lobby.
  BotGamerTags BotTags;
  std::string PodiumScene;
};
AERORIG_ASSET(LevelCompleteConfig, BotTags, PodiumScene);

// The tutorial's states extend the race states; so do their configurations.
struct TutorialNotStartedConfig : NotStartedConfig {};
AERORIG_ASSET(TutorialNotStartedConfig);

struct TutorialPlayConfig : PlayConfig {
  // The parts runner's template, by name.
  std::string TutorialPartsRunner = "TutorialPartsRunner";
};
AERORIG_ASSET(TutorialPlayConfig, TutorialPartsRunner);

struct TutorialSpectateConfig : SpectateConfig {};
AERORIG_ASSET(TutorialSpectateConfig, LeaderboardPrefab, SpectateScene);

struct GameplayConfig {
  SKV::NotStartedConfig NotStartedConfig;
  SKV::ReadyConfig ReadyConfig;
  SKV::PlayConfig PlayConfig;
  SKV::PlacementConfig PlacementConfig;
  SKV::SpectateConfig SpectateConfig;
  SKV::LevelCompleteConfig LevelCompleteConfig;
  SKV::TutorialNotStartedConfig TutorialNotStartedConfig;
  SKV::TutorialPlayConfig TutorialPlayConfig;
  SKV::TutorialSpectateConfig TutorialSpectateConfig;
};
AERORIG_ASSET(GameplayConfig, NotStartedConfig, ReadyConfig, PlayConfig, PlacementConfig, SpectateConfig,
              LevelCompleteConfig, TutorialNotStartedConfig, TutorialPlayConfig, TutorialSpectateConfig);

class StateConfig {
 public:
  const SKV::MenusConfig& MenusConfig() const { return _menusConfig; }
  const SKV::MatchMakingConfig& MatchMakingConfig() const { return _matchMakingConfig; }
  const SKV::GameplayConfig& GameplayConfig() const { return _gameplayConfig; }

  SKV::MenusConfig _menusConfig;
  SKV::MatchMakingConfig _matchMakingConfig;
  SKV::GameplayConfig _gameplayConfig;
};
AERORIG_ASSET(StateConfig, _menusConfig, _matchMakingConfig, _gameplayConfig);

}  // namespace SKV
