/*
 * Declares the friend calls as asynchronous operations that share one error enum, plus a listener
 * for pushes. The friends list is read page by page through a cursor, while requests and blocked
 * players come as one whole list each. Calls that change a friendship take a FriendId and hand one
 * back in their result.
 */
#pragma once
// A provider's friendships: lists by state, requests, removal and blocking, and the pushes
// of other players' friend actions.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/auth/profiles/FriendId.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::Friends {

// The numbers are written out, so inserting or reordering a name does not shift the others.
AERORIG_ENUM(FriendsError, std::int32_t, (None, 0), (NotFound, 1), (Unauthenticated, 2), (PermissionDenied, 3),
             (Conflict, 4), (RateLimited, 5), (Cancelled, 6), (Unsupported, 7), (InvalidArgument, 8), (Network, 9),
             (Server, 10), (Unknown, 11), (Unavailable, 12));

// To read the whole list, pass NextCursor back as the next query's Cursor and stop when it is none
// or empty. Testing just for none would miss the empty form of the end mark.
struct FriendsPage {
  std::vector<FriendId> Ids;
  // None or empty on the last page.
  std::optional<std::string> NextCursor;
};

struct FriendListQuery {
  // None: the service's default.
  std::optional<std::int32_t> Limit;
  // The previous page's NextCursor; none for the first.
  std::optional<std::string> Cursor;
};

using FriendIds = std::shared_ptr<const std::vector<FriendId>>;

// The page is shared and const, so several holders can read it without copying the ids, and none
// can change it through this pointer.
class GetFriendsOperation
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const FriendsPage>, FriendsError> {};
class GetIncomingRequestsOperation : public AsyncOperationWithValueCancellable<FriendIds, FriendsError> {};
class GetOutgoingRequestsOperation : public AsyncOperationWithValueCancellable<FriendIds, FriendsError> {};
class GetBlockedOperation : public AsyncOperationWithValueCancellable<FriendIds, FriendsError> {};
// Each of these carries the FriendId acted on.
class SendFriendRequestOperation
    : public AsyncOperationWithValueCancellable<std::optional<FriendId>, FriendsError> {};
// The value is optional because FriendId has no default constructor; the empty state stands for no
// id, so check it before reading.
class AcceptFriendRequestOperation
    : public AsyncOperationWithValueCancellable<std::optional<FriendId>, FriendsError> {};
class DeclineFriendRequestOperation
    : public AsyncOperationWithValueCancellable<std::optional<FriendId>, FriendsError> {};
class RemoveFriendOperation : public AsyncOperationWithValueCancellable<std::optional<FriendId>, FriendsError> {};
class BlockUserOperation : public AsyncOperationWithValueCancellable<std::optional<FriendId>, FriendsError> {};
class UnblockUserOperation : public AsyncOperationWithValueCancellable<std::optional<FriendId>, FriendsError> {};

class IFriendsServiceListener {
 public:
  using DateTimeOffset = FriendId::DateTimeOffset;
  virtual ~IFriendsServiceListener() = default;
  // The id arrives by reference; a listener that needs it after the call should keep a copy.
  virtual void OnFriendRequestReceived(const FriendId& user, DateTimeOffset requestTime) {}
  virtual void OnFriendRequestAccepted(const FriendId& user, DateTimeOffset acceptTime) {}
  virtual void OnFriendRemoved(const FriendId& user, DateTimeOffset time) {}
};

// The virtual base gives a class that reaches this same listener base by several paths a single
// copy of it.
class IFriendService : public virtual IServiceWithListeners<IFriendsServiceListener> {
 public:
  virtual std::shared_ptr<GetFriendsOperation> GetFriends(FriendListQuery query) = 0;
  virtual std::shared_ptr<GetIncomingRequestsOperation> GetIncomingRequests() = 0;
  virtual std::shared_ptr<GetOutgoingRequestsOperation> GetOutgoingRequests() = 0;
  virtual std::shared_ptr<GetBlockedOperation> GetBlocked() = 0;
  // The id is taken by value, but its provider pointer is still not owned and has to stay valid
  // while the id is used.
  virtual std::shared_ptr<SendFriendRequestOperation> SendFriendRequest(FriendId user) = 0;
  virtual std::shared_ptr<AcceptFriendRequestOperation> AcceptFriendRequest(FriendId user) = 0;
  virtual std::shared_ptr<DeclineFriendRequestOperation> DeclineFriendRequest(FriendId user) = 0;
  virtual std::shared_ptr<RemoveFriendOperation> RemoveFriend(FriendId user) = 0;
  virtual std::shared_ptr<BlockUserOperation> BlockUser(FriendId user) = 0;
  virtual std::shared_ptr<UnblockUserOperation> UnblockUser(FriendId user) = 0;
};

}  // namespace Quillarc::Framework::Services::Friends
