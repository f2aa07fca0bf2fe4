#pragma once
// The services layer's friend challenges. For the signed-in player it caches the challenges
// and the definitions (one instance per challenge, refreshed in place), runs the challenge
// service's operations and polls them once a frame, re-fetches the list when a challenge
// ends, keeps the count of rewards waiting to be claimed, and turns other players' actions
// into events. Its friends snapshot (the player's friends with their profiles and presences)
// names the participants and decides who is sent a push notice. Main thread only.

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/challenges/ChallengeRequests.hpp"
#include "quillarc/challenges/IChallengeFriendsSnapshot.hpp"
#include "quillarc/challenges/IChallengeService.hpp"
#include "quillarc/challenges/IChallengeSystem.hpp"
#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/social/IFriendsSystem.hpp"
#include "quillarc/social/IUserPresenceSystem.hpp"
#include "quillarc/social/IUserProfileSystem.hpp"

namespace Quillarc::Systems::Challenges {

namespace FS = Framework::Systems;
namespace SC = Framework::Systems::Challenges;
namespace FC = Framework::Services::Challenges;
namespace Profiles = Framework::Services::UserProfile;
namespace Presence = Framework::Services::UserPresence;

class ChallengeSystem final : public FS::SystemWithListenerBase<SC::IChallengeSystemListener>,
                              public SC::IChallengeSystem,
                              public SC::IChallengeFriendsSnapshot,
                              public FC::ChallengeServiceListener,
                              public FS::Authentication::IAuthenticationSystemListener,
                              public FS::Friends::IFriendsSystemListener,
                              public FS::UserProfile::IUserProfileSystemListener,
                              public FS::UserPresence::IUserPresenceSystemListener {
 public:
  // The player's friends, their profiles and presences, as fetched after a sign-in.
  struct UsersData {
    std::vector<std::string> UserIds;  // the account's id first, then the friends' back-end ids
    std::map<std::string, Profiles::UserPublicProfile> UserProfiles;  // by back-end id
    std::map<std::string, Presence::UserPresence> UserPresences;      // by back-end id
    bool IsUserIdsFetched = false;
    bool IsUserProfileFetched = false;
    bool IsUserPresencesFetched = false;
    // The services-layer ids the profiles and presences are asked for.
    std::vector<std::string> AskedIds;
    bool IsAllDataFetched() const { return IsUserIdsFetched && IsUserProfileFetched && IsUserPresencesFetched; }
  };

  // clock: the device's UTC now; none: the system's. The expiry checks run on the back-end's
  // clock, as the last record that told it said it stands against this one.
  explicit ChallengeSystem(SC::UtcClock clock = nullptr);
  ~ChallengeSystem() override;

  std::string Name() const override { return "ChallengeSystem"; }
  FS::SystemType Type() const override { return FS::SystemType::Challenges; }
  FS::SystemStatus Status() const override { return _status; }
  bool Initialise(Framework::Services::ServiceProviderRegistry& providerRegistry, FS::SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override;
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  // --- the challenges
  bool IsInitialisedForUser() const override { return _hasInitialStateForUser && _hasDefinitionsForUser; }
  Framework::Observable<std::int32_t>& UnclaimedRewardCount() override { return *m_unclaimedRewardCount; }
  void RefreshChallengeListAsync() override;
  void RefreshChallengeAsync(const std::string& challengeId) override;
  void RefreshChallengeDefinitionsAsync() override;
  void CreateChallengeAsync(const SC::DefinitionPtr& definition, std::int32_t maxAttempts, std::int32_t maxParticipants,
                            std::int32_t durationSeconds, const std::vector<std::string>& inviteUserIds) override;
  void SubmitScoreAsync(const SC::ChallengePtr& challenge, std::int64_t score, const std::string& metadata) override;
  void InviteAsync(const SC::ChallengePtr& challenge, const std::vector<std::string>& inviteeUserIds) override;
  void ClaimRewardAsync(const SC::ChallengePtr& challenge) override;
  void DebugSetChallengeEndTimeAsync(const SC::ChallengePtr& challenge, SC::DateTime endTime) override;
  SC::ChallengePtr GetChallenge(const std::string& challengeId) const override;
  std::vector<SC::ChallengePtr> GetActiveChallenges() const override;
  std::vector<SC::ChallengePtr> GetExpiredChallenges() const override;
  SC::DefinitionPtr GetChallengeDefinition(const std::string& definitionId) const override;
  std::vector<SC::DefinitionPtr> GetChallengeDefinitions() const override;
  const SC::ChallengesGameConfig* GetGameConfig(const std::string& forId) override;
  void AttemptChallenge(const SC::ChallengePtr& challenge) override;
  bool HasShowInviteFriendCallback() const override { return false; }
  void ShowFriendInvite() override {}
  void SetReadyToAttemptChallenges() override;
  void RegisterScoreFormatter(const std::string& identifier, std::shared_ptr<SC::IScoreFormatter> scoreFormatter) override;
  std::string FormatScore(const std::string& formatterIdentifier, std::int64_t score) const override;
  // A list and a definitions refresh.
  void RefreshChallengeState();

  // --- the friends snapshot and the push notices
  bool IsUsersDataFetched() const override { return _usersData->IsAllDataFetched(); }
  std::optional<std::vector<std::string>> GetFriendBackendUserIds() const override;
  const Profiles::UserPublicProfile* GetUserProfileByBackendId(const std::string& userId) const override;
  const Profiles::UserPublicProfile* GetCurrentUserProfile() const override;
  const Presence::UserPresence* GetUserPresenceByBackendId(const std::string& userId) const override;
  const Presence::UserPresence* GetCurrentUserPresence() const override;
  void SendInvitePush(const std::string& toUserId, const SC::Challenge& challenge);
  void SendScorePush(const std::string& toUserId, const std::map<std::string, std::int64_t>& previousRank,
                     const SC::Challenge& challenge);
  void SendTestPush(const std::vector<std::string>& friendIds);

  // --- the service's notices
  void OnInvitedToChallengeNotification(std::shared_ptr<SC::ChallengeNotificationInvitedToChallenge> notification) override;
  void OnOpponentPostScoreNotification(std::shared_ptr<SC::ChallengeNotificationOpponentScorePosted> notification) override;
  void OnExternalTriggerChallengeAttempt(std::shared_ptr<SC::ChallengeNotificationAttemptChallenge> notification) override;

  void OnStateChanged(FS::Authentication::AuthenticationState state,
                      std::shared_ptr<const FS::Authentication::AccountView> account) override;
  void OnGetFriendsCompleted(Framework::Services::Friends::FriendsError error, const FS::Friends::Message& message,
                             const FS::Friends::FriendsPagePtr& page, const std::any& context) override;
  // A friend made or lost while signed in changes who can be challenged: the snapshot is taken again.
  void OnFriendRequestAccepted(const FS::Friends::FriendId& user, FS::Friends::FriendId::DateTimeOffset acceptTime) override;
  void OnAcceptFriendRequestCompleted(const FS::Friends::FriendId& id, Framework::Services::Friends::FriendsError error,
                                      const FS::Friends::Message& message, const std::any& context) override;
  void OnFriendRemoved(const FS::Friends::FriendId& user, FS::Friends::FriendId::DateTimeOffset time) override;
  void OnRemoveFriendCompleted(const FS::Friends::FriendId& id, Framework::Services::Friends::FriendsError error,
                               const FS::Friends::Message& message, const std::any& context) override;
  void OnGetPublicCompleted(std::shared_ptr<const Profiles::PublicProfilesResult> result, Profiles::UserProfileError error,
                            std::optional<std::string> message, std::any context,
                            FS::UserProfile::ProfileDataSource source, std::int64_t freshnessTimestampUtc) override;
  void OnGetUserPresencesCompleted(
      std::optional<std::vector<std::shared_ptr<FS::UserPresence::UserPresenceCollection>>> collections,
      Presence::UserPresenceError error, std::optional<std::string> errorMessage, std::any context) override;

 private:
  bool CanStart() const { return _challengeService && _status == FS::SystemStatus::Available; }
  SC::DateTime Now() const { return (m_clock ? m_clock() : SC::UtcNow()) + m_backendClockOffset; }
  void UpdateSystemStatus();
  void UpdateAvailableRewardRefresh();
  void UpdateListOperation();
  void UpdateDefinitionsOperation();
  void UpdateRefreshRequests();
  void UpdateCreateRequests();
  void UpdateSubmitRequests();
  void UpdateClaimRequests();
  void UpdateEndTimeRequests();
  void UpdateInviteRequests();
  std::int64_t GetNextRequiredRefreshTime() const;
  void CheckForRewardsAvailable();
  SC::ChallengePtr AddOrUpdateCachedChallenge(const SC::ChallengePtr& challenge);
  // Friends show under their profile's name; read here, on the main thread.
  void ApplyProfileNames(SC::Challenge& challenge) const;
  void UpdateUnclaimedRewardCount();
  void TryPendingAttempt();
  void ShutdownOperations();
  void OnUserUnavailable();
  void OnChangeUserAccount(const FS::Authentication::AccountView& account);
  void RequestFriendsPage(const std::shared_ptr<UsersData>& data, std::optional<std::string> cursor);
  void OnUsersDataCompleted();
  void RetakeUsersData();
  std::vector<std::string> GetOfflineUsers(const SC::Challenge& challenge) const;
  void SendInviteNotifications(const SC::Challenge& challenge);
  void SendScorePostedNotifications(const SC::Challenge& challenge, const std::map<std::string, std::int64_t>& previousRank);
  std::string ActiveBackendUserId() const;

  SC::UtcClock m_clock;
  // The back-end's clock less the device's.
  SC::TimeSpan m_backendClockOffset{0};
  FS::SystemStatus _status = FS::SystemStatus::Unavailable;
  std::shared_ptr<Framework::Observable<std::int32_t>> m_unclaimedRewardCount;
  std::shared_ptr<FC::IChallengeService> _challengeService;
  std::shared_ptr<FC::ChallengeGetChallengeListOperationCancellable> _getListOperation;
  std::shared_ptr<FC::ChallengeGetDefinitionsOperationCancellable> _getDefinitionsOperation;
  std::vector<FC::RefreshChallengeRequest> _refreshChallengeOperations;
  std::vector<FC::ChallengeCreateRequest> _createOperations;
  std::vector<FC::ChallengeSubmitScoreRequest> _submitScoreOperations;
  std::vector<FC::ChallengeClaimRewardRequest> _claimRewardOperations;
  std::vector<FC::ChallengeDebugSetEndTimeRequest> _setEndTimeOperations;
  std::vector<FC::ChallengeInviteRequest> _inviteOperations;
  std::map<std::string, SC::ChallengePtr> _challenges;
  std::map<std::string, SC::DefinitionPtr> _definitions;
  std::map<std::string, SC::ChallengesGameConfig> _gameConfigs;
  std::map<std::string, std::shared_ptr<SC::IScoreFormatter>> _scoreFormatters;
  bool _hasInitialStateForUser = false;
  bool _hasDefinitionsForUser = false;
  std::int64_t _nextRefreshTimeTicks = INT64_MAX;
  std::set<std::string> _checkedExpiredChallenges;
  bool _gameReadyForAttempts = false;
  // A challenge to play once it is cached and the game is ready; empty when none.
  std::string _triggerAttemptOnChallengeRefresh;
  std::shared_ptr<FS::Authentication::IAuthenticationSystem> _authSystem;
  std::shared_ptr<FS::Friends::IFriendsSystem> _friendSystem;
  std::shared_ptr<FS::UserProfile::IUserProfileSystem> _userProfileSystem;
  std::shared_ptr<FS::UserPresence::IUserPresenceSystem> _userPresenceSystem;
  std::shared_ptr<UsersData> _usersData = std::make_shared<UsersData>();
};

}  // namespace Quillarc::Systems::Challenges
