#pragma once
// Wraps a caller's context while its friend-request link is being shortened, so the friends
// system can tell its own shrink results from other callers' of the deep-link system.

#include <any>

namespace Quillarc::Systems::Friends {

class FriendRequestContext {
 public:
  std::any Context;
};

}  // namespace Quillarc::Systems::Friends
