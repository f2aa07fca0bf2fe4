#pragma once
// What an avatar image shows, for the lines that name a player: " (avatar AvatarComet)", or
// nothing while it shows no picture (as where no services root runs).

#include <string>

#include "platform/engine/rendering/Sprite.hpp"
#include "platform/engine/ui/Image.hpp"

namespace Aerorig {

inline std::string AvatarOf(const Platform::UI::Image* image) {
  if (!image || !image->sprite()) return {};
  return " (avatar " + image->sprite()->name() + ")";
}

}  // namespace Aerorig
