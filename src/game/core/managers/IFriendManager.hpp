#pragma once
// The game's friends, as the rest of the game asks about them.

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "game/core/managers/EFriendGameState.hpp"
#include "game/core/root/EManagers.hpp"
#include "quillarc/auth/profiles/UserPresenceSubState.hpp"

namespace SKV {
class FriendManagerConfig;
}

namespace SKV::Managers {

// One friend as the game sees it: the account, the public profile's names, the presence and
// what the friend's game publishes about itself.
struct FriendData {
  using SubState = Quillarc::Framework::Services::UserPresence::UserPresenceSubState;
  // Stands in for a sub-state that is missing or unreadable; party and room requests refuse it.
  static constexpr const char* UnsupportedSubstatusAppVersion = "__UNSUPPORTED_SUBSTATE__";
  // The presence statuses of the services layer, by value.
  enum class PresenceStatus : std::int32_t { Unknown = 0, Offline = 1, Online = 2, Away = 3, Busy = 4, Invisible = 5 };

  std::string UserId;
  std::string AvatarId;
  std::string DisplayName;
  std::string BackendId;
  std::string GamerTag;
  bool HasPresence = false;
  PresenceStatus Status = PresenceStatus::Unknown;
  std::string ActiveGame;
  // The game name of the services' options on the device that made this record: a friend
  // whose active game is that one plays this game.
  std::string OptionsGameName;
  // What the friend's game last published about itself; empty until the first presence.
  SubState Substatus{};
  bool HasValidSubstatus = false;
  EFriendGameState GameState = EFriendGameState::None;

  // Game state "None", no party, sizes 0 and the unsupported app version.
  static SubState CreateUnsupportedSubstatus() {
    SubState unsupported;
    unsupported.GameState = "None";
    unsupported.AppVersion = UnsupportedSubstatusAppVersion;
    return unsupported;
  }
  bool IsConsideredOnline() const {
    return HasPresence && (Status == PresenceStatus::Online || Status == PresenceStatus::Busy);
  }
  bool IsPlayingSkvgame() const { return !ActiveGame.empty() && ActiveGame == OptionsGameName; }
};

// One pending friend request.
struct FriendRequestData {
  std::string FriendId;
  std::string DisplayName;
  std::string BackendId;
  std::string GamerTag;
  std::string AvatarId;
  // The requester's public profile has arrived.
  bool HasProfile = false;
  // The player's accept or decline is on its way.
  bool HasResponded = false;
};

class IFriendManagerListener {
 public:
  virtual ~IFriendManagerListener() = default;
  virtual void OnFriendsListUpdated() {}
  virtual void OnFriendRequestsListUpdated() {}
  virtual void OnFriendRemovedCallback(const FriendData& friendData) {}
  virtual void OnFriendAcceptedRequest(const FriendData& friendData) {}
  virtual void OnFriendRequestSent(const FriendRequestData& request) {}
  virtual void OnFriendRequestReceived(const FriendRequestData& request) {}
  virtual void OnFriendRequestAccepted(const FriendRequestData& request) {}
  virtual void OnFriendRequestDeclined(const FriendRequestData& request) {}
};

class IFriendManager {
 public:
  static constexpr EManagers kManagerSlot = EManagers::FriendManager;
  virtual ~IFriendManager() = default;
  virtual void AddListener(IFriendManagerListener* listener) {}
  virtual void RemoveListener(IFriendManagerListener* listener) {}
  // The incoming request from that user, or null.
  virtual const FriendRequestData* TryGetIncomingFriendRequest(const std::string& userId) const { return nullptr; }
  // Accepts through the friends system and marks the request responded; false when it could not start.
  virtual bool AcceptFriendRequest(const std::string& userId) { return false; }
  virtual bool IsFriend(const std::string& userId) const = 0;
  // The friend's record, when the user is a friend.
  virtual bool TryGetFriend(const std::string& userId, FriendData& friendData) const { return false; }
  virtual bool HasOutgoingFriendRequest(const std::string& userId) const { return false; }
  // A request to a bot is only remembered here, by its name.
  virtual bool HasBotFriendRequest(const std::string& botName) const { return false; }
  // False when the request could not start (a bot's is only remembered, and always starts).
  virtual bool SendFriendRequest(const std::string& userId, const std::string& userName,
                                 const std::string& placement, bool isBot) { return false; }
  // Removes the friend through the friends system; false when it could not start.
  virtual bool DeleteFriend(const std::string& userId) { return false; }
  // The last split of the friends by presence.
  virtual std::vector<FriendData> OnlineFriends() const { return {}; }
  virtual std::vector<FriendData> OfflineFriends() const { return {}; }
  // The presences of the latest friends list have arrived.
  virtual bool FriendsListUpdated() const { return false; }
  // Every friend, in the order the lists named them.
  virtual std::vector<FriendData> Friends() const { return {}; }
  // The requests that wait for the player's answer, in arrival order.
  virtual const std::vector<FriendRequestData>& IncomingFriendRequestData() const {
    static const std::vector<FriendRequestData> none;
    return none;
  }
  // Declines through the friends system; false when it could not start.
  virtual bool DeclineFriendRequest(const std::string& userId) { return false; }
  // What a friend is doing, and how the friend's party stands, as the popups show them.
  virtual std::string BuildGameStatus(const FriendData* friendData) const { return {}; }
  virtual std::string BuildPartyStatus(const FriendData* friendData) const { return {}; }
  // The status and avatar-backing colours; null without a configuration.
  virtual const SKV::FriendManagerConfig* GetConfig() const { return nullptr; }
};

}  // namespace SKV::Managers
