#pragma once
// What the presence service reports of players and what the local player reports of itself.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services {
class IServiceProvider;
}

namespace Quillarc::Framework::Services::UserPresence {

// A point in time, UTC; the smallest value stands for "never".
using DateTimeOffset = std::chrono::system_clock::time_point;

AERORIG_ENUM(UserPresenceStatus, std::int32_t, (Unknown, 0), (Offline, 1), (Online, 2), (Away, 3), (Busy, 4),
             (Invisible, 5));

AERORIG_ENUM(UserPresenceError, std::int32_t, (None, 0), (NotFound, 1), (Unauthorised, 2), (InvalidArgument, 3),
             (Unavailable, 4), (Timeout, 5), (Cancelled, 6), (RateLimited, 7), (Conflict, 8), (Unknown, 100));

// One provider's view of one player's presence.
struct UserPresence {
  // The provider whose service reported it; not owned.
  IServiceProvider* Provider = nullptr;
  std::string UserId;
  std::string BackendUserId;
  UserPresenceStatus Status = UserPresenceStatus::Unknown;
  std::string ActiveGame;
  std::string ActivePlatform;
  std::int32_t Sessions = 0;
  DateTimeOffset LastSeen{};
  DateTimeOffset LastProfileUpdate{};
  // The game's own sub-state, normally a UserPresenceSubState as JSON.
  std::string SubState;
};

// What the local player reports; an absent status or text leaves it unchanged.
struct UserPresenceHeartbeatArgs {
  std::optional<UserPresenceStatus> Status;
  std::optional<std::string> ActiveGame;
  std::optional<std::string> ActivePlatform;
  std::optional<std::string> SubState;
};

struct UserPresenceSnapshotsResult {
  std::vector<std::shared_ptr<const UserPresence>> Snapshots;
  std::vector<std::string> NotFound;
};

}  // namespace Quillarc::Framework::Services::UserPresence
