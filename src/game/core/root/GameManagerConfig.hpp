#pragma once
// The game's one configuration asset ("GameManagerConfig"): every manager's sub-configuration.
// The root hands the whole asset to every manager's Initialise; each picks its own member.

#include <nlohmann/json.hpp>

#include "game/core/root/ManagerConfigs.hpp"
#include "game/core/states/StateConfig.hpp"
#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct GameManagerConfig {
  static constexpr const char* kAssetName = "GameManagerConfig";

  StateConfig StateManagerConfig;
  NetworkConfig NetworkManagerConfig;
  CosmeticConfig CosmeticManagerConfig;
  TransitionConfig TransitionManagerConfig;
  SKV::AudioManagerConfig AudioManagerConfig;
  SKV::LevelManagerConfig LevelManagerConfig;
  SKV::UIManagerConfig UIManagerConfig;
  SKV::EmoteConfig EmoteConfig;
  SKV::LeaderboardManagerConfig LeaderboardManagerConfig;
  SKV::RecordingConfig RecordingConfig;
  SKV::LocalizationConfig LocalizationConfig;
  // The engine's input-actions asset, kept as written; the input manager reads it.
  nlohmann::json InputConfig = nlohmann::json::object();
  SKV::ShipManagerConfig ShipManagerConfig;
  SKV::RaceManagerConfig RaceManagerConfig;
  SKV::CameraConfig CameraConfig;
  SKV::PartyManagerConfig PartyManagerConfig;
  SKV::FriendManagerConfig FriendManagerConfig;
};
AERORIG_ASSET(GameManagerConfig, StateManagerConfig, NetworkManagerConfig, CosmeticManagerConfig,
              TransitionManagerConfig, AudioManagerConfig, LevelManagerConfig, UIManagerConfig, EmoteConfig,
              LeaderboardManagerConfig, RecordingConfig, LocalizationConfig, InputConfig, ShipManagerConfig,
              RaceManagerConfig, CameraConfig, PartyManagerConfig, FriendManagerConfig);

}  // namespace SKV
