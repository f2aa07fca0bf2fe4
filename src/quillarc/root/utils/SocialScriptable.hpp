#pragma once
// The avatar list asset: every avatar a player can pick, with its picture and price.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "platform/engine/rendering/Sprite.hpp"

namespace Quillarc {

struct Avatar {
  std::string id;
  std::shared_ptr<Platform::Sprite> sprite;
  std::int32_t price = 0;
};

struct SocialScriptable {
  static constexpr const char* kAssetName = "SocialScriptable";

  // The avatar list the game ships, read once for the process (it is the same for every
  // device); null, with the reason logged, when it cannot be read.
  static std::shared_ptr<const SocialScriptable> Shipped();

  std::vector<Avatar> avatars;
  std::string userNames;  // the text asset of generated user names

  // The avatar with exactly that id, else the first one; null for an empty list.
  const Avatar* GetAvatarById(const std::string& id) const {
    if (avatars.empty()) return nullptr;
    for (const Avatar& avatar : avatars)
      if (avatar.id == id) return &avatar;
    return &avatars.front();
  }
};

// An avatar's picture is known by its name and size: {"name": "AvatarComet", "width": 256,
// "height": 256}.
void from_json(const nlohmann::json& j, Avatar& v);
void from_json(const nlohmann::json& j, SocialScriptable& v);

}  // namespace Quillarc
