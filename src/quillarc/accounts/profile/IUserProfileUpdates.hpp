#pragma once
// What the profile editor asks of the profile system besides reading profiles: an update of
// the player's own profile. The profile system implements it beside IUserProfileSystem; the
// answer comes to the profile listeners as OnUpdateProfileCompleted, with the context given.

#include <any>
#include <memory>

#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc {

class IUserProfileUpdates {
 public:
  virtual ~IUserProfileUpdates() = default;
  // False when the update could not start.
  virtual bool UpdateProfile(Framework::Services::UserProfile::UpdateUserProfileArgs args, std::any context) = 0;
};

// The registered profile system's updates, or null when it has none.
inline std::shared_ptr<IUserProfileUpdates> UpdatesOf(
    const std::shared_ptr<Framework::Systems::UserProfile::IUserProfileSystem>& system) {
  return std::dynamic_pointer_cast<IUserProfileUpdates>(system);
}

}  // namespace Quillarc
