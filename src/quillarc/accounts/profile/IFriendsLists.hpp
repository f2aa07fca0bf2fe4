#pragma once
// What the add-friends screen asks of the friends system: the player's friends and pending
// requests, and new requests. Each call answers false when it cannot start; its answer
// comes once, on the main thread, to every registered listener with the context it was
// given. The friends system implements it beside IFriendsSystem.

#include <any>
#include <optional>
#include <string>

#include "quillarc/auth/profiles/FriendId.hpp"
#include "quillarc/auth/profiles/IFriendService.hpp"

namespace Quillarc {

class IFriendsListsListener {
 public:
  using FriendsError = Framework::Services::Friends::FriendsError;
  using FriendsPage = Framework::Services::Friends::FriendsPage;
  using FriendIds = Framework::Services::Friends::FriendIds;
  using FriendId = Framework::Services::Friends::FriendId;

  virtual ~IFriendsListsListener() = default;
  virtual void OnGetFriendsCompleted(const std::optional<FriendsPage>& page, FriendsError error,
                                     const std::optional<std::string>& message, const std::any& context) {}
  virtual void OnGetIncomingRequestsCompleted(const FriendIds& ids, FriendsError error,
                                              const std::optional<std::string>& message, const std::any& context) {}
  virtual void OnGetOutgoingRequestsCompleted(const FriendIds& ids, FriendsError error,
                                              const std::optional<std::string>& message, const std::any& context) {}
  virtual void OnSendFriendRequestCompleted(const FriendId& to, FriendsError error,
                                            const std::optional<std::string>& message, const std::any& context) {}
};

class IFriendsLists {
 public:
  virtual ~IFriendsLists() = default;
  virtual void AddListener(IFriendsListsListener* listener) = 0;
  virtual void RemoveListener(IFriendsListsListener* listener) = 0;
  // No query: the service's default page; no provider: the default one.
  virtual bool GetFriends(std::optional<Framework::Services::Friends::FriendListQuery> query,
                          std::optional<std::string> provider, std::any context) = 0;
  virtual bool GetIncomingRequests(std::optional<std::string> provider, std::any context) = 0;
  virtual bool GetOutgoingRequests(std::optional<std::string> provider, std::any context) = 0;
  virtual bool SendFriendRequest(Framework::Services::Friends::FriendId to, std::any context) = 0;
};

}  // namespace Quillarc
