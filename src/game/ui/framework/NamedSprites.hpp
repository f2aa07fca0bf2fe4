#pragma once
// Pictures the configuration names (track thumbnails, minimaps): one shared sprite per name
// and size, known headless by those alone.

#include <memory>
#include <string>

#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace SKV::UI {

// Null for an empty name.
std::shared_ptr<Platform::Sprite> NamedSprite(const std::string& name, Platform::Vector2 sizeInPixels = {256.0f, 256.0f});
// Gives the name and size a picture of its own (one drawn by the game), shared from then on.
void SetNamedSprite(const std::string& name, Platform::Vector2 sizeInPixels, std::shared_ptr<Platform::Sprite> sprite);

}  // namespace SKV::UI

#include "platform/engine/math/Color.hpp"

namespace SKV::UI {

// The colour's red, green and blue as six upper-case hexadecimal digits, for rich-text tags.
std::string HexRGB(const Platform::Color& colour);

}  // namespace SKV::UI
