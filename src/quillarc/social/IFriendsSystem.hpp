#pragma once
// The services layer's friends system, as far as the services root's developer menu uses it:
// sending a friend request to a user id. The answer arrives on the main thread.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/registries/ISystem.hpp"

namespace Quillarc::Framework::Systems::Friends {

AERORIG_ENUM(FriendsError, std::int32_t, (None, 0), (NotFound, 1), (Unauthorised, 2), (Unavailable, 3),
             (AlreadyFriends, 4), (Network, 5), (Unknown, 1000));

class IFriendsSystem : public virtual ISystem {
 public:
  using SendCompleted = std::function<void(FriendsError error, const std::string& message)>;
  virtual void SendFriendRequest(const std::string& toUserId, SendCompleted completed) = 0;
};

}  // namespace Quillarc::Framework::Systems::Friends
