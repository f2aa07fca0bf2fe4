/*
 * Loads the configuration asset and, on success, attaches the overlay's builder in code, since the
 * asset's listed fields do not include it.
 */
#include "quillarc/voice/system/VoiceChatConfig.hpp"

#include "quillarc/voice/overlay/VoiceChatOverlay.hpp"

namespace Quillarc {

std::optional<VoiceChatConfig> VoiceChatConfig::Load(std::string* error) {
  auto config = Platform::Resources::Load<VoiceChatConfig>(kAssetName, error);
  if (config) config->VoiceChatUIPrefab = [] { return &UI::VoiceChat::VoiceChatOverlay::Instantiate(); };
  return config;
}

}  // namespace Quillarc
