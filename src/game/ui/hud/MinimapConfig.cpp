#include "game/ui/hud/MinimapConfig.hpp"

#include <map>
#include <utility>

#include "game/core/ManagerConfigs.hpp"
#include "platform/engine/Console.hpp"

namespace SKV {

std::optional<MinimapConfig> MinimapConfig::Of(const LevelConfig& level) {
  if (!level.Minimap.is_object() || level.Minimap.empty()) return std::nullopt;
  try {
    return level.Minimap.get<MinimapConfig>();
  } catch (const std::exception& error) {
    Platform::Console::LogError("[MiniMap] the minimap of \"" + level.DisplayName + "\" does not read: " + error.what());
    return std::nullopt;
  }
}

std::shared_ptr<Platform::Sprite> MinimapConfig::SpriteOf(const MinimapPicture& picture) {
  if (!picture) return nullptr;
  static std::map<std::pair<std::string, std::pair<float, float>>, std::shared_ptr<Platform::Sprite>> sprites;
  auto& sprite = sprites[{picture.name, {picture.size.x, picture.size.y}}];
  if (!sprite) sprite = Platform::Sprite::Create(picture.name, picture.size);
  return sprite;
}

}  // namespace SKV
