#pragma once
// The avatar list asset: every avatar a player can pick, with its picture and price.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/rendering/Sprite.hpp"

namespace Quillarc {

struct Avatar {
  std::string id;
  std::shared_ptr<Platform::Sprite> sprite;
  std::int32_t price = 0;
};

struct SocialScriptable {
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

}  // namespace Quillarc
