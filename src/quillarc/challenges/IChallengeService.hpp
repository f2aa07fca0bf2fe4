/*
 * Sets the contract between a provider's challenge service and the code that drives it. A request
 * returns a shared pointer to an operation class of its own, which ties the result to the error
 * type of that request, so the outcome is read from the operation and not from the call. News of
 * other players travels the other way, through ChallengeServiceListener. SendPushNotification
 * returns nothing, so its caller has no handle through which to learn of a failure.
 */
#pragma once
// The challenge service: creates challenges, invites players, posts scores, claims rewards,
// reads one challenge, the player's challenges and the definitions, moves an end time (a
// developer call) and sends push notices to other players. Its operations come unstarted
// (the challenge system starts them); none while it cannot serve. Notifications of other
// players' actions reach its listeners on the main thread.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "quillarc/challenges/Challenge.hpp"
#include "quillarc/challenges/ChallengeDefinition.hpp"
#include "quillarc/challenges/ChallengeErrors.hpp"
#include "quillarc/challenges/ChallengeNotifications.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IServiceWithListeners.hpp"

namespace Quillarc::Framework::Services::Challenges {

namespace SC = Systems::Challenges;
using ChallengeList = std::shared_ptr<const std::vector<SC::ChallengePtr>>;
using DefinitionList = std::shared_ptr<const std::vector<std::shared_ptr<SC::ChallengeDefinition>>>;

// An empty subclass, not an alias, so this is a distinct type. A shared_ptr to the base does not
// convert to it, and an implementation has to construct this class or one derived from it.
class ChallengeCreateOperationCancellable
    : public AsyncOperationWithValueCancellable<SC::ChallengePtr, CreateChallengeError> {};
class ChallengeInviteOperationCancellable : public AsyncOperationWithValueCancellable<SC::ChallengePtr, InviteError> {};
class ChallengeSubmitScoreOperationCancellable
    : public AsyncOperationWithValueCancellable<SC::ChallengePtr, SubmitScoreError> {};
// Has an error type but no value type: success does not bring the changed challenge along, and a
// caller that needs it has to read it separately, for example with RefreshChallengeAsync.
class ChallengeDebugSetEndTimeOperationCancellable : public AsyncOperationNoValueCancellable<DebugSetEndTimeError> {};
class ChallengeClaimRewardOperationCancellable
    : public AsyncOperationWithValueCancellable<SC::ChallengePtr, ClaimRewardError> {};
class ChallengeRefreshChallengeOperationCancellable
    : public AsyncOperationWithValueCancellable<SC::ChallengePtr, GetChallengeError> {};
class ChallengeGetChallengeListOperationCancellable
    : public AsyncOperationWithValueCancellable<ChallengeList, GetChallengeListError> {};
// The vector is const and shared, so receivers cannot add or remove entries, but the definitions
// it points to are not const and a change to one shows for everybody holding it.
class ChallengeGetDefinitionsOperationCancellable
    : public AsyncOperationWithValueCancellable<DefinitionList, GetDefinitionsError> {};

// The empty bodies let a listener override just the events it wants. Mark overrides with override,
// since a slightly different signature would otherwise compile as a new method that is not called.
class ChallengeServiceListener {
 public:
  virtual ~ChallengeServiceListener() = default;
  virtual void OnInvitedToChallengeNotification(std::shared_ptr<SC::ChallengeNotificationInvitedToChallenge> notification) {}
  virtual void OnOpponentPostScoreNotification(std::shared_ptr<SC::ChallengeNotificationOpponentScorePosted> notification) {}
  virtual void OnExternalTriggerChallengeAttempt(std::shared_ptr<SC::ChallengeNotificationAttemptChallenge> notification) {}
};

class IChallengeService : public virtual IServiceWithListeners<ChallengeServiceListener> {
 public:
  using Metadata = std::map<std::string, std::string>;

  // Neighbouring parameters share a type, so swapped arguments still compile: attempts come before
  // participants, and the duration before the start delay. Both times are in seconds, so a one-day
  // challenge that starts at once passes 86400 and 0.
  virtual std::shared_ptr<ChallengeCreateOperationCancellable> CreateAsync(
      const std::string& definitionId, const std::string& name, const std::string& description,
      const std::string& category, bool open, std::int32_t maxAttempts, std::int32_t maxParticipants,
      std::int64_t durationSeconds, std::int64_t startDelaySeconds, const std::vector<std::string>& inviteUserIds,
      Metadata metadata) = 0;
  virtual std::shared_ptr<ChallengeInviteOperationCancellable> InviteAsync(const std::string& challengeId,
                                                                          const std::vector<std::string>& userIds) = 0;
  // The score is a bare integer whose unit depends on the formatter that shows it: a time of 2:05
  // is 125 for the seconds formatter and 125000 for the milliseconds one.
  virtual std::shared_ptr<ChallengeSubmitScoreOperationCancellable> SubmitScoreAsync(const std::string& challengeId,
                                                                                    std::int64_t score,
                                                                                    const std::string& metadata) = 0;
  virtual std::shared_ptr<ChallengeDebugSetEndTimeOperationCancellable> DebugSetEndTimeAsync(
      const std::string& challengeId, SC::DateTime newEndTime) = 0;
  virtual std::shared_ptr<ChallengeClaimRewardOperationCancellable> ClaimRewardAsync(const std::string& challengeId) = 0;
  virtual std::shared_ptr<ChallengeRefreshChallengeOperationCancellable> RefreshChallengeAsync(
      const std::string& challengeId) = 0;
  virtual std::shared_ptr<ChallengeGetChallengeListOperationCancellable> GetChallengeListAsync() = 0;
  virtual std::shared_ptr<ChallengeGetDefinitionsOperationCancellable> GetDefinitionsAsync() = 0;
  // Fire and forget.
  virtual void SendPushNotification(const std::string& userId, const std::string& title, const std::string& body,
                                    const std::string& subject, const std::string& payload) = 0;
};

}  // namespace Quillarc::Framework::Services::Challenges
