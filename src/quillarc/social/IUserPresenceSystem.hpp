#pragma once
// The presence system as the profile views read it: the signed-in player's own presences.

#include <memory>

#include "quillarc/auth/profiles/UserPresenceCollection.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::UserPresence {

class IUserPresenceSystem : public virtual ISystem {
 public:
  // None while nobody is signed in.
  virtual std::shared_ptr<UserPresenceCollection> CurrentUserPresence() const = 0;
};

}  // namespace Quillarc::Framework::Systems::UserPresence
