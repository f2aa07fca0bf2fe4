/*
 * Declares one hub between callers, friend services, sign-in and deep links. Callers enter through
 * the request methods, which return at once, while results come back later through the listener
 * base. Between the two, static routines hold the service, the user and the context by value,
 * together with a weak handle on the system, so that a routine can outlast the object that started
 * it. The service list, the per-service cache, the invitation queue and the list of running
 * operations are the state these paths share.
 */
#pragma once
// The friends system: a facade over every friend service the providers offer. A request goes
// to the first available service (of the given provider), runs as one routine on the main
// thread and ends in exactly one answer to the listeners. It keeps one friends page per
// service, fetched again every 30 s of game time while a player is signed in and the network
// is online; forwards the services' live events; builds the invitation short link; and turns
// an opened invitation link into a question to the player, queued until a service is there.

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/framework/INetworkConnectivityMonitor.hpp"
#include "quillarc/framework/operations/IAsyncOperationCancellable.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/services/IDeepLinkSystem.hpp"
#include "quillarc/social/IFriendsSystem.hpp"

namespace Quillarc::Systems::Friends {

// The first base reaches outwards, to this system's own listeners. The three other listener bases
// face inwards and bring in sign-in changes, service events and opened links.
class FriendsSystem final
    : public Framework::Systems::SystemWithListenerBase<Framework::Systems::Friends::IFriendsSystemListener>,
      public Framework::Systems::Friends::IFriendsSystem,
      public Framework::Systems::Authentication::IAuthenticationSystemListener,
      public Framework::Services::Friends::IFriendsServiceListener,
      public Framework::Systems::DeepLink::IDeepLinkSystemListener {
 public:
  using FriendId = Framework::Services::Friends::FriendId;
  using IFriendService = Framework::Services::Friends::IFriendService;
  using Provider = Framework::Systems::Friends::IFriendsSystem::Provider;
  using DateTimeOffset = FriendId::DateTimeOffset;
  using FriendsPagePtr = Framework::Systems::Friends::FriendsPagePtr;

  // The names and log texts of one kind of user request.
  struct UserRequest;

  static constexpr float FRIEND_LIST_REFRESH_DELAY = 30.0f;
  // std::string comparison is case-sensitive, so the mixed case here and the all-lower-case key
  // below must be kept exactly.
  static constexpr const char* FRIEND_ID_KEY = "friendId";
  static constexpr const char* SEND_FRIEND_REQUEST_KEY = "sendfriendrequest";
  static constexpr const char* UTM_CONTENT_KEY = "utm_content";

  // gameName: the services options' game name, read when an invitation link is made.
  FriendsSystem(std::shared_ptr<Framework::INetworkConnectivityMonitor> networkMonitor,
                std::function<std::string()> gameName);
  ~FriendsSystem() override;

  std::string Name() const override { return "FriendsSystem"; }
  Framework::Systems::SystemType Type() const override { return Framework::Systems::SystemType::Friends; }
  Framework::Systems::SystemStatus Status() const override;
  bool Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry,
                  Framework::Systems::SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  // Pausing changes nothing in this class: cached pages, queued invitations and running operations
  // stay as they are.
  void Pause() override {}
  void Resume() override {}

  // Answers directly from the cache, so it needs no context and no listener.
  FriendsPagePtr GetCachedFriends(Provider provider) const override;
  // The bool returns before the list is there; the page itself arrives through the listeners. The
  // query may be left empty.
  bool GetFriends(std::optional<Framework::Services::Friends::FriendListQuery> query, Provider provider,
                  std::any context) override;
  bool GetIncomingRequests(Provider provider, std::any context) override;
  bool GetOutgoingRequests(Provider provider, std::any context) override;
  bool GetBlocked(Provider provider, std::any context) override;
  // Unlike the list calls, the six calls on a single user take no Provider. They share the
  // FriendId-plus-context shape that StartUserRequest accepts.
  bool SendFriendRequest(FriendId user, std::any context) override;
  bool AcceptFriendRequest(FriendId user, std::any context) override;
  bool DeclineFriendRequest(FriendId user, std::any context) override;
  bool RemoveFriend(FriendId user, std::any context) override;
  bool BlockUser(FriendId user, std::any context) override;
  bool UnblockUser(FriendId user, std::any context) override;
  // Returns nothing, so a caller learns the outcome only from the listeners. The shortened link
  // comes in through OnUrlShrunk, with a context of its own.
  void GetFriendRequestShortUrl(std::shared_ptr<const Framework::Services::UserProfile::UserPublicProfile> fromUser,
                                std::any context, std::optional<Metadata> metadata) override;

  void OnStateChanged(Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Framework::Systems::Authentication::AccountView> account) override;
  void OnFriendRequestReceived(const FriendId& user, DateTimeOffset requestTime) override;
  void OnFriendRequestAccepted(const FriendId& user, DateTimeOffset acceptTime) override;
  void OnFriendRemoved(const FriendId& user, DateTimeOffset time) override;
  // The result may hold no value, so test it as well as the flag before reading it.
  void OnUrlShrunk(const std::optional<Framework::Services::ShortUrl::ShrinkUrlResult>& result, bool successful,
                   const std::any& context) override;
  // The result is a non-const reference: the handler reports back by writing into it, not by
  // returning a value.
  void ProcessDeepLink(const std::string& scheme, const std::string& action, const LinkParameters& parameters,
                       Framework::Systems::DeepLink::DeepLinkProcessedResult& result) override;

 private:
  struct CachedFriendList {
    // Shared: the cache stays readable after Shutdown lets the services go.
    std::shared_ptr<IFriendService> Service;
    FriendsPagePtr FriendPage;
    // Kept per service, so one list can fall due apart from another.
    float RefreshTimer = 0.0f;
  };

  // Gives a borrowed pointer. Turn it into an owning one with SharedService before handing it to a
  // routine that may still run after the services are let go.
  IFriendService* SelectService(Provider providerFilter) const;
  // The service comes back through the reference parameter. The two texts keep the shutdown case
  // apart from the case of no available service.
  bool Refused(const char* shuttingDown, const char* noService, IFriendService*& service, Provider provider) const;
  // TOperation is deduced from the member pointer's return type, so each service call can have its
  // own operation type. The routine keeps only a pointer to the kind, so the kind must outlive the
  // request, not just this call.
  template <typename TOperation>
  bool StartUserRequest(const UserRequest& kind, FriendId user, std::any context,
                        std::shared_ptr<TOperation> (IFriendService::*start)(FriendId));
  // Static, with self passed as a plain pointer: self may be used only while alive has not
  // expired, so that must be checked again after every wait. The shared service pointer keeps the
  // service valid until the routine ends.
  template <typename TOperation>
  static Framework::Task<void> RunUserAsync(FriendsSystem* self, std::weak_ptr<int> alive, const UserRequest* kind,
                                            std::shared_ptr<IFriendService> service, FriendId user, std::any context,
                                            std::shared_ptr<TOperation> (IFriendService::*start)(FriendId));
  // Start is a std::function, not a member pointer, so that it can capture arguments such as a
  // query. The name is not copied and must point to text that outlives the routine, such as a
  // literal; the log texts are owned strings and can be built per call.
  template <typename TOperation, typename TDispatch>
  static Framework::Task<void> RunListAsync(FriendsSystem* self, std::weak_ptr<int> alive,
                                            std::shared_ptr<IFriendService> service, const char* name,
                                            std::function<std::shared_ptr<TOperation>(IFriendService&)> start,
                                            std::string unavailableLog, std::string unavailableMessage,
                                            std::string successLog, TDispatch dispatch);
  // The raw pointer only tells which service the page belongs to; ownership stays with the shared
  // pointers.
  void StoreCachedPage(IFriendService* service, FriendsPagePtr page);
  void RefreshCachedLists();
  void FlushInvitations();
  void QueueFriendInvitation(const std::string& value);
  bool IsOwnId(const std::string& value) const;
  void CancelInFlight();
  void Forget(const std::shared_ptr<Framework::IAsyncOperationCancellable>& operation);
  std::shared_ptr<IFriendService> SharedService(IFriendService* service) const;

  std::vector<std::shared_ptr<IFriendService>> _services;
  // Held by their cancellable base, since the operation types differ from request to request.
  std::vector<std::shared_ptr<Framework::IAsyncOperationCancellable>> _inFlightOperations;
  bool _isShuttingDown = false;
  std::shared_ptr<Framework::INetworkConnectivityMonitor> _networkMonitor;
  // A function, not a string, so the name is read when it is needed. Calling an empty
  // std::function throws, so a real one must be passed in.
  std::function<std::string()> m_gameName;
  bool _isUserSignedIn = false;
  Framework::Systems::SystemStatus _lastStatus = Framework::Systems::SystemStatus::Unavailable;
  std::vector<CachedFriendList> _cachedFriendLists;
  std::vector<std::string> _queuedFriendInvites;
  std::shared_ptr<Framework::Systems::Authentication::IAuthenticationSystem> _authenticationSystem;
  std::shared_ptr<Framework::Systems::DeepLink::IDeepLinkSystem> _deepLinkSystem;
  // Only its lifetime matters, not the number in it. Members are destroyed in reverse order, so as
  // the last one declared it goes first, and weak handles expire before any other member is gone.
  // Keep it last, and don't store a strong copy elsewhere, or routines would take a destroyed
  // system for a living one.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Systems::Friends
