#pragma once
// The game's friends, as the rest of the game asks about them.

#include <string>

namespace SKV::Managers {

class IFriendManager {
 public:
  virtual ~IFriendManager() = default;
  virtual bool IsFriend(const std::string& userId) const = 0;
};

}  // namespace SKV::Managers
