/*
 * Loads the provider's configuration asset by its fixed name through the engine's resource loader.
 */
#include "quillarc/voice/provider/DiscordConfig.hpp"

#include "platform/engine/assets/Resources.hpp"

namespace Quillarc {

std::optional<DiscordConfig> DiscordConfig::Load(std::string* error) {
  return Platform::Resources::Load<DiscordConfig>(kAssetName, error);
}

}  // namespace Quillarc
