/*
 * Turns the JSON object held in a level's configuration into a typed minimap, and fetches sprites
 * for its pictures by name and size.
 */
#include "game/ui/hud/MinimapConfig.hpp"


#include "game/core/root/ManagerConfigs.hpp"
#include "game/ui/framework/NamedSprites.hpp"
#include "platform/engine/core/Console.hpp"

namespace SKV {

std::optional<MinimapConfig> MinimapConfig::Of(const LevelConfig& level) {
  // Absence is normal and stays silent; an object that fails to convert is logged below, with the
  // same empty result.
  if (!level.Minimap.is_object() || level.Minimap.empty()) return std::nullopt;
  try {
    return level.Minimap.get<MinimapConfig>();
  } catch (const std::exception& error) {
    Platform::Console::LogError("[MiniMap] the minimap of \"" + level.DisplayName + "\" does not read: " + error.what());
    return std::nullopt;
  }
}

std::shared_ptr<Platform::Sprite> MinimapConfig::SpriteOf(const MinimapPicture& picture) {
  return UI::NamedSprite(picture.name, picture.size);
}

}  // namespace SKV
