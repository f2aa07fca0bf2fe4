#pragma once
// The voice chat system's configuration asset ("VoiceChatConfig"): how the game's sound ducks
// while voice chat is on, and the overlay's object template.

#include <functional>
#include <optional>
#include <string>

#include "platform/engine/assets/AssetLoader.hpp"

namespace Platform {
class GameObject;
}

namespace Quillarc {

struct VoiceChatConfig {
  static constexpr const char* kAssetName = "VoiceChatConfig";

  bool ShouldDuckOnJoin = false;
  float AudioDuckingSpeed = 4.0f;
  float AudioUnduckingSpeed = 0.25f;
  float AudioMaxVolumeInVoiceChat = 0.07f;
  // Builds the overlay's object tree; none: no overlay.
  std::function<Platform::GameObject*()> VoiceChatUIPrefab;

  // The asset with the standard overlay as its template.
  static std::optional<VoiceChatConfig> Load(std::string* error = nullptr);
};
AERORIG_ASSET(VoiceChatConfig, ShouldDuckOnJoin, AudioDuckingSpeed, AudioUnduckingSpeed, AudioMaxVolumeInVoiceChat);

}  // namespace Quillarc
