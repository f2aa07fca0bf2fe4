#pragma once
// What the race asks of the cosmetics catalogue.

#include <string>

namespace SKV::Managers {

class ICosmeticManager {
 public:
  virtual ~ICosmeticManager() = default;
  // The id of a uniformly chosen avatar of the configured social avatars.
  virtual std::string GetRandomAvatarId() = 0;
};

}  // namespace SKV::Managers
