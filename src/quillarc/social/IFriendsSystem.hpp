#pragma once
// The services layer's friends: the lists of every friend service the providers offer, the
// requests a player makes, the live pushes of other players' friend actions, the invitation
// short link and the invitation links a player opens. Every request answers once, on the
// main thread, to every listener, with the context it was given; a refused request (false)
// answers nothing.

#include <any>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/auth/UserProfileRecords.hpp"
#include "quillarc/auth/profiles/FriendId.hpp"
#include "quillarc/auth/profiles/IFriendService.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"
#include "quillarc/framework/shorturl/ShortUrlContracts.hpp"

namespace Quillarc::Framework::Systems::Friends {

using Services::Friends::FriendId;
using Services::Friends::FriendIds;
using Services::Friends::FriendListQuery;
using Services::Friends::FriendsError;
using Services::Friends::FriendsPage;
using FriendsPagePtr = std::shared_ptr<const FriendsPage>;
using Message = std::optional<std::string>;

class IFriendsSystemListener {
 public:
  using DateTimeOffset = FriendId::DateTimeOffset;
  virtual ~IFriendsSystemListener() = default;
  virtual void OnSystemStatusChanged(SystemStatus status) {}
  virtual void OnGetFriendsCompleted(FriendsError error, const Message& message, const FriendsPagePtr& page,
                                     const std::any& context) {}
  virtual void OnGetIncomingRequestsCompleted(FriendsError error, const Message& message, const FriendIds& ids,
                                              const std::any& context) {}
  virtual void OnGetOutgoingRequestsCompleted(FriendsError error, const Message& message, const FriendIds& ids,
                                              const std::any& context) {}
  virtual void OnGetBlockedCompleted(FriendsError error, const Message& message, const FriendIds& ids,
                                     const std::any& context) {}
  // The id is the one acted on: on a failure, the one that was asked for.
  virtual void OnSendFriendRequestCompleted(const FriendId& id, FriendsError error, const Message& message,
                                            const std::any& context) {}
  virtual void OnAcceptFriendRequestCompleted(const FriendId& id, FriendsError error, const Message& message,
                                              const std::any& context) {}
  virtual void OnDeclineFriendRequestCompleted(const FriendId& id, FriendsError error, const Message& message,
                                               const std::any& context) {}
  virtual void OnRemoveFriendCompleted(const FriendId& id, FriendsError error, const Message& message,
                                       const std::any& context) {}
  virtual void OnBlockUserCompleted(const FriendId& id, FriendsError error, const Message& message,
                                    const std::any& context) {}
  virtual void OnUnblockUserCompleted(const FriendId& id, FriendsError error, const Message& message,
                                      const std::any& context) {}
  virtual void OnFriendRequestReceived(const FriendId& user, DateTimeOffset requestTime) {}
  virtual void OnFriendRequestAccepted(const FriendId& user, DateTimeOffset acceptTime) {}
  virtual void OnFriendRemoved(const FriendId& user, DateTimeOffset time) {}
  virtual void OnGetFriendRequestShortUrl(const std::optional<Services::ShortUrl::ShrinkUrlResult>& shrunkUrl,
                                          bool successful, const std::any& context) {}
  // An invitation link of another player was opened. Nothing is sent on its own: the player
  // is asked, and a yes is a SendFriendRequest(user).
  virtual void OnFriendInvitationOpened(const FriendId& user) {}
};

class IFriendsSystem : public virtual ISystemWithListeners<IFriendsSystemListener> {
 public:
  using Provider = Services::IServiceProvider*;
  using Metadata = std::map<std::string, std::string>;

  // The last friends page fetched from the provider's service (none: the first service's).
  virtual FriendsPagePtr GetCachedFriends(Provider provider) const = 0;
  virtual bool GetFriends(std::optional<FriendListQuery> query, Provider provider, std::any context) = 0;
  virtual bool GetIncomingRequests(Provider provider, std::any context) = 0;
  virtual bool GetOutgoingRequests(Provider provider, std::any context) = 0;
  virtual bool GetBlocked(Provider provider, std::any context) = 0;
  // The user's provider picks the service (none: any available one).
  virtual bool SendFriendRequest(FriendId user, std::any context) = 0;
  virtual bool AcceptFriendRequest(FriendId user, std::any context) = 0;
  virtual bool DeclineFriendRequest(FriendId user, std::any context) = 0;
  virtual bool RemoveFriend(FriendId user, std::any context) = 0;
  virtual bool BlockUser(FriendId user, std::any context) = 0;
  // Lifts the block only; no friend request goes with it.
  virtual bool UnblockUser(FriendId user, std::any context) = 0;
  // Answered by OnGetFriendRequestShortUrl; metadata none: the page titles name the player.
  virtual void GetFriendRequestShortUrl(std::shared_ptr<const Services::UserProfile::UserPublicProfile> fromUser,
                                        std::any context, std::optional<Metadata> metadata) = 0;
};

}  // namespace Quillarc::Framework::Systems::Friends
