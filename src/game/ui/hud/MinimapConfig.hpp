#pragma once
// A track's minimap, as its level configuration holds it: the picture, the world rectangle
// it covers (x and z of the corner and the size along each) and the picture the lobby and
// results screens show.

#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/engine/assets/AssetLoader.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV {

struct LevelConfig;

struct MinimapPicture {
  std::string name;
  Platform::Vector2 size;  // pixels

  explicit operator bool() const noexcept { return !name.empty(); }
};
AERORIG_ASSET(MinimapPicture, name, size);

struct MinimapConfig {
  float Scale = 1.0f;
  bool IsLong = false;  // wider than tall: fitted to the width
  Platform::Vector2 Origin;
  Platform::Vector2 Dimensions;
  MinimapPicture Sprite;
  MinimapPicture InitialSprite;
  bool ShowDimensions = true;

  // The level's minimap, or none when it has none (or it does not read).
  static std::optional<MinimapConfig> Of(const LevelConfig& level);
  // The picture as a sprite (one shared sprite per name and size); null for none.
  static std::shared_ptr<Platform::Sprite> SpriteOf(const MinimapPicture& picture);
};
AERORIG_ASSET(MinimapConfig, Scale, IsLong, Origin, Dimensions, Sprite, InitialSprite, ShowDimensions);

}  // namespace SKV
