#pragma once
// Display names for bots, made in the editor.

#include <string>
#include <vector>

#include "platform/engine/assets/AssetLoader.hpp"

namespace SKV {

struct BotGamerTags {
  std::vector<std::string> Tags;
};
AERORIG_ASSET(BotGamerTags, Tags);

}  // namespace SKV
