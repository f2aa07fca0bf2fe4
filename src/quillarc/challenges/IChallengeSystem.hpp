#pragma once
// Friend challenges for the game and the challenge screens: the signed-in player's challenges
// and the definitions, kept fresh, every challenge action, the registries of score formatters
// and of the games' display configurations, and the events of other players' actions. Every
// listener call comes on the main thread.

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/challenges/Challenge.hpp"
#include "quillarc/challenges/ChallengeDefinition.hpp"
#include "quillarc/challenges/ChallengeNotifications.hpp"
#include "quillarc/challenges/ChallengesGameConfig.hpp"
#include "quillarc/challenges/ScoreFormatters.hpp"
#include "quillarc/framework/listeners/Observable.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::Challenges {

using DefinitionPtr = std::shared_ptr<ChallengeDefinition>;

class IChallengeSystemListener {
 public:
  virtual ~IChallengeSystemListener() = default;
  virtual void OnStatusChanged(SystemStatus newStatus) {}
  // The list and the definitions have arrived for the player (once per player).
  virtual void OnInitialisedForUser() {}
  // A cached challenge was updated, or a fetch of one ended (its id, also on a failure).
  virtual void OnChallengeRefreshed(bool success, const std::string& challengeId) {}
  virtual void OnChallengeScoreSubmitted(bool success, const ChallengePtr& challenge) {}
  virtual void OnChallengeInvitesSent(bool success, const ChallengePtr& challenge) {}
  virtual void OnChallengeListUpdated(bool success) {}
  virtual void OnChallengeDefinitionsUpdated(bool success) {}
  // Just before a creation goes out; the listener may add entries.
  virtual void OnCreateChallengeMetadata(const DefinitionPtr& definition, std::int64_t allowedAttempts,
                                         std::int64_t maxParticipants, std::map<std::string, std::string>& metadataOut) {}
  virtual void OnChallengeCreated(bool success, const DefinitionPtr& definition, const ChallengePtr& challenge) {}
  virtual void OnChallengeRewardClaimed(bool success, const ChallengePtr& challenge) {}
  virtual void OnChallengeDebugEndTimeSet(bool success, const ChallengePtr& challenge) {}
  // The game is asked to play the challenge.
  virtual void OnAttemptChallenge(const ChallengePtr& challenge) {}
  virtual void OnInvitedToChallenge(const std::shared_ptr<ChallengeNotificationInvitedToChallenge>& notification) {}
  virtual void OnOpponentScored(const std::shared_ptr<ChallengeNotificationOpponentScorePosted>& notification) {}
  // A game configuration is asked for that is not registered: register it through the callback.
  virtual void OnRequestGameConfig(const std::function<void(const ChallengesGameConfig&)>& registerGame) {}
};

class IChallengeSystem : public virtual ISystemWithListeners<IChallengeSystemListener> {
 public:
  virtual bool IsInitialisedForUser() const = 0;
  // The challenges whose reward is waiting to be claimed.
  virtual Observable<std::int32_t>& UnclaimedRewardCount() = 0;
  virtual void RefreshChallengeListAsync() = 0;
  virtual void RefreshChallengeAsync(const std::string& challengeId) = 0;
  virtual void RefreshChallengeDefinitionsAsync() = 0;
  virtual void CreateChallengeAsync(const DefinitionPtr& definition, std::int32_t maxAttempts,
                                    std::int32_t maxParticipants, std::int32_t durationSeconds,
                                    const std::vector<std::string>& inviteUserIds) = 0;
  virtual void SubmitScoreAsync(const ChallengePtr& challenge, std::int64_t score, const std::string& metadata) = 0;
  virtual void InviteAsync(const ChallengePtr& challenge, const std::vector<std::string>& inviteeUserIds) = 0;
  virtual void ClaimRewardAsync(const ChallengePtr& challenge) = 0;
  virtual void DebugSetChallengeEndTimeAsync(const ChallengePtr& challenge, DateTime endTime) = 0;
  virtual ChallengePtr GetChallenge(const std::string& challengeId) const = 0;
  // Open or Closed, as of the call.
  virtual std::vector<ChallengePtr> GetActiveChallenges() const = 0;
  // Those whose end is earlier than the call.
  virtual std::vector<ChallengePtr> GetExpiredChallenges() const = 0;
  virtual DefinitionPtr GetChallengeDefinition(const std::string& definitionId) const = 0;
  virtual std::vector<DefinitionPtr> GetChallengeDefinitions() const = 0;
  virtual const ChallengesGameConfig* GetGameConfig(const std::string& forId) = 0;
  virtual void AttemptChallenge(const ChallengePtr& challenge) = 0;
  virtual bool HasShowInviteFriendCallback() const = 0;
  virtual void ShowFriendInvite() = 0;
  virtual void SetReadyToAttemptChallenges() = 0;
  virtual void RegisterScoreFormatter(const std::string& identifier, std::shared_ptr<IScoreFormatter> scoreFormatter) = 0;
  virtual std::string FormatScore(const std::string& formatterIdentifier, std::int64_t score) const = 0;
};

}  // namespace Quillarc::Framework::Systems::Challenges
