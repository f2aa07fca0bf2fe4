/*
 * Keeps one process-wide map of sprites behind a mutex, filled on first request or by
 * SetNamedSprite, and turns colours into hex text.
 */
#include "game/ui/framework/NamedSprites.hpp"

#include <map>
#include <mutex>
#include <tuple>

namespace SKV::UI {

namespace {

struct Named {
  std::mutex mutex;
  std::map<std::tuple<std::string, float, float>, std::shared_ptr<Platform::Sprite>> sprites;
};

Named& TheNamed() {
  static Named named;
  return named;
}

}  // namespace

std::shared_ptr<Platform::Sprite> NamedSprite(const std::string& name, Platform::Vector2 sizeInPixels) {
  if (name.empty()) return nullptr;
  Named& named = TheNamed();
  std::lock_guard lock(named.mutex);
  // Indexing inserts a null slot for a new key, which the next line fills; the same name at
  // another size is another sprite.
  auto& sprite = named.sprites[{name, sizeInPixels.x, sizeInPixels.y}];
  if (!sprite) sprite = Platform::Sprite::Create(name, sizeInPixels);
  return sprite;
}

void SetNamedSprite(const std::string& name, Platform::Vector2 sizeInPixels, std::shared_ptr<Platform::Sprite> sprite) {
  if (name.empty() || !sprite) return;
  sprite->SetName(name);
  Named& named = TheNamed();
  std::lock_guard lock(named.mutex);
  // Replaces the map's entry only: holders of an earlier sprite keep that one.
  named.sprites[{name, sizeInPixels.x, sizeInPixels.y}] = std::move(sprite);
}

}  // namespace SKV::UI

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace SKV::UI {

std::string HexRGB(const Platform::Color& colour) {
  const auto byte = [](float channel) {
    // Clamping first keeps each channel within two digits: 0.5 gives 127.5, rounded to 128,
    // written 80.
    return static_cast<unsigned>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
  };
  char text[8];
  std::snprintf(text, sizeof text, "%02X%02X%02X", byte(colour.r), byte(colour.g), byte(colour.b));
  return text;
}

}  // namespace SKV::UI
