#include "game/ui/framework/NamedSprites.hpp"

#include <map>
#include <mutex>
#include <tuple>

namespace SKV::UI {

std::shared_ptr<Platform::Sprite> NamedSprite(const std::string& name, Platform::Vector2 sizeInPixels) {
  if (name.empty()) return nullptr;
  static std::mutex mutex;
  static std::map<std::tuple<std::string, float, float>, std::shared_ptr<Platform::Sprite>> sprites;
  std::lock_guard lock(mutex);
  auto& sprite = sprites[{name, sizeInPixels.x, sizeInPixels.y}];
  if (!sprite) sprite = Platform::Sprite::Create(name, sizeInPixels);
  return sprite;
}

}  // namespace SKV::UI

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SKV::UI {

std::string HexRGB(const Platform::Color& colour) {
  const auto byte = [](float channel) {
    return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
  return text;
}

}  // namespace SKV::UI
