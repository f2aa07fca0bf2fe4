/*
 * Folds the answers and live events of four services into one map of friend records keyed by user
 * id, beside two lists of pending requests. A request leaves with a context built by Context(),
 * and its answer comes back through an On...Completed override, where OwnType() turns that context
 * into the purpose of the request. The queries read only what has been stored here, so they never
 * wait for a service, and their answers are as old as the last update. The online and offline
 * lists are copies apart from the map and follow it only when the split is rebuilt.
 */
#pragma once
// The game's view of the player's friends, over the services layer's friends, profile and
// presence systems: every friend with profile, presence and the sub-state its game publishes,
// the pending friend requests both ways, and the friends split into online and offline.
//
// The friends list is asked for every 10 s, on every new socket and at sign-in; presences
// then arrive live, and the split is rebuilt at most once a frame and at least every 5 s.
// Answers are taken only for this manager's own requests (their context says so). Without
// the services the manager is ready but empty. Main thread.

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "game/core/managers/IFriendManager.hpp"
#include "game/core/root/GameSystem.hpp"
#include "game/core/root/ManagerConfigs.hpp"
#include "game/party/NakamaSocketListener.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/social/IFriendsSystem.hpp"
#include "quillarc/social/IUserPresenceSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Tessarine::Party {
// A forward declaration is enough because this header only stores a pointer to the class. Code
// that calls through that pointer needs the full definition.
class PartySystem;
}

namespace SKV::Managers {

class NetworkManager;

// The address of the object is its identity: Context() puts `this` into each request it tags, so
// an instance must stay at one address while answers are outstanding. A copy would carry the same
// lists but would not own the requests already sent.
class FriendManager final : public GameSystem<IFriendManagerListener>,
                            public IFriendManager,
                            public Quillarc::Framework::Systems::Friends::IFriendsSystemListener,
                            public Quillarc::Framework::Systems::UserProfile::IUserProfileSystemListener,
                            public Quillarc::Framework::Systems::UserPresence::IUserPresenceSystemListener,
                            public Quillarc::Framework::Systems::Authentication::IAuthenticationSystemListener {
 public:
  static constexpr const char* kClassName = "FriendManager";
  static constexpr float RefreshTime = 5.0f;
  // Held in double, unlike RefreshTime, because it is measured against the double clock given to
  // SetClock. A seconds count near 1.7 billion, as Unix time is, moves in steps of 128 in a float,
  // so a delay of 10 would be lost in the rounding.
  static constexpr double FriendsListRefreshDelay = 10.0;
  static constexpr const char* OfflineStatus = "Offline";
  using FriendIdType = Quillarc::Framework::Services::Friends::FriendId;
  using Presence = Quillarc::Framework::Services::UserPresence::UserPresence;
  using PublicProfile = Quillarc::Framework::Services::UserProfile::UserPublicProfile;

  // Tells why a request was made. One callback, such as OnGetPublicCompleted, serves several
  // purposes, and its result does not say which list it was fetched for, so the purpose has to
  // travel with the request.
  enum class OperationType : std::int32_t {
    IncomingRequestsProfiles = 0,
    NewIncomingRequestsProfiles = 1,
    OutgoingRequestsProfiles = 2,
    NewOutgoingRequestsProfiles = 3,
    NewFriendRequestSent = 4,
    FullRefreshOnSocketChanged = 5,
    FullRefreshInit = 6,
    FullRefreshAuthenticated = 7,
    UpdateFriendsListTimer = 8,
    UpdateFriendsListOnFriendRequestAccepted = 9,
    UpdateFriendsListOnAcceptFriendRequest = 10,
    UpdateFriendsListOnRemovedFriend = 11,
    UpdateFriendsListOnFriendRemoved = 12,
  };
  // Travels by value inside std::any, so it must stay copyable, and a cast has to name exactly
  // this type to get it back. Owner does not keep the manager alive; it only marks whose request
  // it was.
  struct OperationContext {
    const FriendManager* Owner;
    OperationType Type;
  };

  static void Register();
  // The seconds clock of the 10 s list timer (UTC); a simulated road and tests set their
  // own, none puts the system's back.
  static void SetClock(std::function<double()> clock);

  void Initialise(const GameManagerConfig& config) override;
  void Update() override;
  void Shutdown() override;

  // The call names the base class because an unqualified call would reach this override again and
  // recurse without end.
  void AddListener(IFriendManagerListener* listener) override { GameSystem::AddListener(listener); }
  void RemoveListener(IFriendManagerListener* listener) override { GameSystem::RemoveListener(listener); }

  // --- queries ---
  bool IsFriend(const std::string& userId) const override { return m_friends.count(userId) > 0; }
  bool TryGetFriend(const std::string& userId, FriendData& friendData) const override;
  const FriendRequestData* TryGetIncomingFriendRequest(const std::string& userId) const override;
  // A null pointer becomes false here, so the lookup alone decides whether a request exists and
  // the two answers cannot disagree.
  bool HasIncomingFriendRequest(const std::string& userId) const { return TryGetIncomingFriendRequest(userId); }
  const FriendRequestData* TryGetOutgoingFriendRequest(const std::string& userId) const;
  bool HasOutgoingFriendRequest(const std::string& userId) const override { return TryGetOutgoingFriendRequest(userId); }
  bool HasBotFriendRequest(const std::string& botName) const override;
  // Returned by value, so a caller can keep looping over its copy while the split is rebuilt. Each
  // call copies every record in the list, so take it once rather than inside a loop.
  std::vector<FriendData> OnlineFriends() const override { return m_online; }
  std::vector<FriendData> OfflineFriends() const override { return m_offline; }
  bool FriendsListUpdated() const override { return m_friendsListUpdated; }
  std::vector<FriendData> Friends() const override;
  // Refers to the live list, unlike OnlineFriends(). A change to the list can invalidate
  // references and iterators into it, so copy it before accepting or declining requests in a loop.
  const std::vector<FriendRequestData>& IncomingFriendRequestData() const override { return m_incoming; }
  const std::vector<FriendRequestData>& OutgoingFriendRequestData() const { return m_outgoing; }
  const std::vector<std::string>& BotFriendRequests() const { return m_botRequests; }
  const FriendManagerConfig& Config() const { return m_config; }
  // Never null: it is the address of a member, valid for as long as the manager lives. Whoever
  // keeps it sees later changes to the configuration.
  const FriendManagerConfig* GetConfig() const override { return &m_config; }

  // --- actions (each answers whether it started) ---
  bool SendFriendRequest(const std::string& targetUserId, const std::string& targetUserName, const std::string& placement,
                         bool fake) override;
  // True means only that the request was started. Its outcome arrives separately, with an error
  // code, in OnAcceptFriendRequestCompleted.
  bool AcceptFriendRequest(const std::string& userId) override;
  bool DeclineFriendRequest(const std::string& userId) override;
  bool DeleteFriend(const std::string& userId) override;

  // What a friend is doing, and how the friend's party stands, as the popups show them.
  std::string BuildGameStatus(const FriendData* friendData) const override;
  std::string BuildPartyStatus(const FriendData* friendData) const override;

  void FullRefresh(OperationType type);
  void UpdateFriendsList(bool checkCached, OperationType type);
  void UpdateFriendsRequestsList(OperationType type);

  // The sub-state the friend's game published, read into the friend's record.
  static void MapSubstatus(FriendData& data, const std::string* subStateText);

  // How the player is asked a yes-or-no question: the interface's confirmation dialogue
  // unless set; `yes` runs only on the player's yes.
  using Ask = std::function<void(const std::string& question, std::function<void()> yes)>;
  // An empty function puts the default dialogue back, as m_ask also starts out empty.
  void SetAsk(Ask ask) { m_ask = std::move(ask); }

  // IFriendsSystemListener
  void OnGetFriendsCompleted(Quillarc::Framework::Systems::Friends::FriendsError error,
                             const Quillarc::Framework::Systems::Friends::Message& message,
                             const Quillarc::Framework::Systems::Friends::FriendsPagePtr& page,
                             const std::any& context) override;
  void OnGetIncomingRequestsCompleted(Quillarc::Framework::Systems::Friends::FriendsError error,
                                      const Quillarc::Framework::Systems::Friends::Message& message,
                                      const Quillarc::Framework::Systems::Friends::FriendIds& ids,
                                      const std::any& context) override;
  void OnGetOutgoingRequestsCompleted(Quillarc::Framework::Systems::Friends::FriendsError error,
                                      const Quillarc::Framework::Systems::Friends::Message& message,
                                      const Quillarc::Framework::Systems::Friends::FriendIds& ids,
                                      const std::any& context) override;
  // The id names the user the answer is about, which keeps several requests in flight apart; the
  // context tells whose requests they were and why.
  void OnSendFriendRequestCompleted(const FriendIdType& id, Quillarc::Framework::Systems::Friends::FriendsError error,
                                    const Quillarc::Framework::Systems::Friends::Message& message,
                                    const std::any& context) override;
  void OnAcceptFriendRequestCompleted(const FriendIdType& id, Quillarc::Framework::Systems::Friends::FriendsError error,
                                      const Quillarc::Framework::Systems::Friends::Message& message,
                                      const std::any& context) override;
  void OnDeclineFriendRequestCompleted(const FriendIdType& id, Quillarc::Framework::Systems::Friends::FriendsError error,
                                       const Quillarc::Framework::Systems::Friends::Message& message,
                                       const std::any& context) override;
  void OnRemoveFriendCompleted(const FriendIdType& id, Quillarc::Framework::Systems::Friends::FriendsError error,
                               const Quillarc::Framework::Systems::Friends::Message& message,
                               const std::any& context) override;
  // Pushed by the service and not an answer, so it has no context and the ownership test does not
  // apply. The same holds for the two events that follow.
  void OnFriendRequestReceived(const FriendIdType& user, DateTimeOffset time) override;
  void OnFriendRequestAccepted(const FriendIdType& user, DateTimeOffset time) override;
  void OnFriendRemoved(const FriendIdType& user, DateTimeOffset time) override;
  // An opened invitation link names a player: the player is asked, and only a yes sends the
  // friend request.
  void OnFriendInvitationOpened(const FriendIdType& user) override;
  // IUserProfileSystemListener
  void OnGetPublicCompleted(std::shared_ptr<const Quillarc::Framework::Services::UserProfile::PublicProfilesResult> result,
                            Quillarc::Framework::Systems::UserProfile::UserProfileError error,
                            std::optional<std::string> message, std::any context,
                            Quillarc::Framework::Systems::UserProfile::ProfileDataSource source,
                            std::int64_t freshnessTimestampUtc) override;
  // IUserPresenceSystemListener
  void OnGetUserPresencesCompleted(
      std::optional<std::vector<std::shared_ptr<Quillarc::Framework::Systems::UserPresence::UserPresenceCollection>>> collections,
      Quillarc::Framework::Systems::UserPresence::UserPresenceError error, std::optional<std::string> errorMessage,
      std::any context) override;
  // IAuthenticationSystemListener
  void OnStateChanged(Quillarc::Framework::Systems::Authentication::AuthenticationState state,
                      std::shared_ptr<const Quillarc::Framework::Systems::Authentication::AccountView> account) override;

 private:
  // Everything kept for one friend: the record handed to callers, plus the presence source that
  // keeps it current. Callers get only Data; the rest stays inside the manager.
  struct Entry {
    FriendIdType Id;
    FriendData Data;
    bool HasProfile = false;
    std::shared_ptr<Quillarc::Framework::Systems::UserPresence::UserPresenceCollection> Presences{};
    // Members are destroyed in reverse order, so this handle goes while Presences still holds the
    // collection. Keep it declared after Presences.
    Platform::EventHandle PresenceHandle{};
    bool Subscribed = false;
  };

  void SplitOnlineOffline();
  void ClearData();
  void TakeProfile(Entry& entry, const PublicProfile& profile);
  void TakePresence(Entry& entry, const std::shared_ptr<const Presence>& presence);
  void Unsubscribe(Entry& entry);
  // The list is a parameter so that one routine can serve both directions. The profiles type has
  // to name the same direction as the list, or the profile answer would be matched to the wrong
  // one.
  void ReceiveRequests(std::vector<FriendRequestData>& list, const Quillarc::Framework::Systems::Friends::FriendIds& ids,
                       OperationType profilesType);
  void RemoveRequest(std::vector<FriendRequestData>& list, const std::string& userId);
  bool RemoveRequests(std::vector<FriendRequestData>& list, const std::vector<std::string>& ids);
  void RequestProfiles(const std::vector<std::string>& ids, OperationType type);
  void OnSocketChanged(const Tessarine::Party::NakamaSocketListener::SocketPtr& previous,
                       const Tessarine::Party::NakamaSocketListener::SocketPtr& current);
  // Wrapping the tag in std::any hides its type from the services, which only carry it and hand it
  // back with the answer.
  std::any Context(OperationType type) const { return OperationContext{this, type}; }
  // An empty result stands for a context that is not this owner's, which a callback must leave
  // alone. The owner is passed in because a static method has no `this` to compare with.
  static std::optional<OperationType> OwnType(const std::any& context, const FriendManager* owner);
  bool AllAvailable() const;
  // The profile is a pointer so that a request can also be described when only its id is known.
  static FriendRequestData RequestFrom(const FriendIdType& id, const PublicProfile* profile);

  FriendManagerConfig m_config;
  LocalizationConfig m_localization;
  std::string m_gameName;
  // Not owned, like the party system below: these raw pointers must not be used after their
  // targets are gone. The four services that follow are shared pointers, so each stays alive while
  // it is held here.
  NetworkManager* _networkManager = nullptr;
  Tessarine::Party::PartySystem* _partySystem = nullptr;
  std::shared_ptr<Quillarc::Framework::Systems::Friends::IFriendsSystem> _friendsSystem;
  std::shared_ptr<Quillarc::Framework::Systems::UserPresence::IUserPresenceSystem> _presenceSystem;
  std::shared_ptr<Quillarc::Framework::Systems::UserProfile::IUserProfileSystem> _profileSystem;
  std::shared_ptr<Quillarc::Framework::Systems::Authentication::IAuthenticationSystem> _authSystem;
  bool m_registered = false;

  Quillarc::Framework::Systems::Friends::FriendsPagePtr m_page;
  std::vector<FriendRequestData> m_incoming;
  std::vector<FriendRequestData> m_outgoing;
  std::vector<std::string> m_botRequests;
  // A std::map walks its keys sorted, so the order of the lists must be kept apart: friends named
  // as zed, amy come out of the map as amy, zed. Change both together, or a friend drops out of
  // the order or a key is left with no entry.
  std::vector<std::string> m_order;  // the friends map's keys, in the order the lists named them
  // Look entries up with find or count. The [] operator would insert a blank entry for an unknown
  // id, and IsFriend() would then answer true for it. References to an entry stay valid while
  // others are added or erased.
  std::map<std::string, Entry> m_friends;
  // Copies of the records, not pointers into the map, so a change to an entry shows here only
  // after the next split.
  std::vector<FriendData> m_online;
  std::vector<FriendData> m_offline;
  bool m_friendsListUpdated = false;
  float m_refreshTimer = RefreshTime;
  // Empty until a list has been asked for. This keeps "never asked" apart from a time of 0, which
  // a clock set by a test may well return.
  std::optional<double> m_lastListRequest;
  // Lets many changes share one rebuild of the split: five presences in a frame can set it five
  // times and still cost one pass.
  bool m_dirty = false;
  Platform::EventHandle m_socketHandle;
  Ask m_ask;
  // A token that lives as long as the manager: a callback holding a weak pointer to it can tell
  // that the manager is gone, provided no one else keeps a strong one. Declared last, it is
  // destroyed before the other members.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace SKV::Managers
