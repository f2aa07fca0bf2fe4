#pragma once
// A player has two ids: the services layer's account id (the back-end's custom id) and the
// back-end's user id. These translate one into the other with the back-end's procedures, and
// read the time texts of the friend list and of notifications.

#include <optional>
#include <string>

#include "platform/backend/IClient.hpp"
#include "platform/backend/ISession.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/Task.hpp"
#include "quillarc/auth/profiles/FriendId.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Friends {

class FriendIdLookup {
 public:
  using DateTimeOffset = Framework::Services::Friends::FriendId::DateTimeOffset;

  // The account id of a back-end user; none when the back-end tells none.
  static Framework::Task<std::optional<std::string>> AccountIdOf(
      std::shared_ptr<Platform::Backend::IClient> client, std::shared_ptr<Platform::Backend::ISession> session,
      std::string backendId, Framework::CancellationToken token = {});
  // The back-end user of an account id; none when no such user exists.
  static Framework::Task<std::optional<std::string>> BackendIdOf(
      std::shared_ptr<Platform::Backend::IClient> client, std::shared_ptr<Platform::Backend::ISession> session,
      std::string accountId);

  // Empty: the minimum time. A date-time (UTC without an offset), else whole Unix seconds,
  // else Unix milliseconds; anything else throws "Unrecognized UpdateTime format: ...".
  static DateTimeOffset ParseUpdateTime(const std::optional<std::string>& text);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Friends
