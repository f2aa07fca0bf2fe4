/*
 * Declares one class per challenge action, each taking its arguments at construction and doing its
 * work in a private ExecuteAsync, reached through its FC base class. CreateResultOnException
 * supplies the matching failed result for an exception. The provider is held as a plain pointer
 * and the challenges system as a shared one, so a pending operation keeps the system alive but
 * relies on the provider outliving it.
 */
#pragma once
// The challenge service's operations. Reads and claims go through the meta-game client;
// creating, inviting, posting a score and moving an end go through the game's own challenge
// procedures, whose answers are the meta-game challenge record with its reward tiers.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/metagame/ChallengesSystem.hpp"
#include "quillarc/challenges/IChallengeService.hpp"

namespace Quillarc::Providers::HeroicLabs {
// A forward declaration is enough, since this header only stores pointers to the provider; the
// source file includes the full type.
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Challenges {

namespace FC = Framework::Services::Challenges;
using HiroChallengesSystemPtr = std::shared_ptr<Platform::MetaGame::ChallengesSystem>;

// Request is public beside the private execution, so the outgoing request can be built and looked
// at without sending anything.
class HiroChallengeCreateOperationCancellable final : public FC::ChallengeCreateOperationCancellable {
 public:
  // A maxAttempts of 0 asks for unlimited attempts and is replaced on the way in; the other
  // numbers are stored as given.
  HiroChallengeCreateOperationCancellable(HeroicLabsServiceProvider* provider, HiroChallengesSystemPtr system,
                                          std::string definitionId, std::string name, std::string description,
                                          std::string category, bool isOpen, std::int32_t maxAttempts,
                                          std::int32_t maxParticipants, std::int64_t durationSeconds,
                                          std::int64_t startDelaySeconds, std::vector<std::string> inviteUserIds,
                                          std::map<std::string, std::string> metadata);
  // The request as it goes out for a creator with this back-end user id.
  Platform::MetaGame::ChallengeCreateRequest Request(const std::string& creatorId);

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  // Not owned. It is used again when the operation runs, not just during construction, so it has
  // to live until then.
  HeroicLabsServiceProvider* _provider;
  HiroChallengesSystemPtr _hiroChallengesSystem;
  std::string _definitionId, _name, _description, _category;
  bool _isOpen;
  // _maxAttempts holds the value after the replacement, so unlimited has to be tested against
  // HiroChallenge::s_unlimitedAttemptsMagic and not against 0.
  std::int32_t _maxAttempts, _maxParticipants;
  // Both are in seconds and fill duration_sec and start_delay_sec without conversion.
  std::int64_t _durationSeconds, _startDelaySeconds;
  // The list as the caller gave it; it may name the creator, whom Request drops once the user id
  // is known.
  std::vector<std::string> _inviteUserIds;
  // Request adds the attempt limit to this map, so after a call it holds one key more than the
  // caller passed, unless the caller had set that key.
  std::map<std::string, std::string> _metadata;
};

// Sends the list of invitees unchanged, whereas creating a challenge first filters out the
// signed-in user.
class HiroChallengeInviteOperationCancellable final : public FC::ChallengeInviteOperationCancellable {
 public:
  HiroChallengeInviteOperationCancellable(HeroicLabsServiceProvider* provider, HiroChallengesSystemPtr system,
                                          std::string challengeId, std::vector<std::string> inviteeUserIds)
      : _provider(provider),
        _hiroChallengesSystem(std::move(system)),
        _challengeId(std::move(challengeId)),
        _inviteeUserIds(std::move(inviteeUserIds)) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
  HiroChallengesSystemPtr _hiroChallengesSystem;
  std::string _challengeId;
  std::vector<std::string> _inviteeUserIds;
};

class HiroChallengeSubmitScoreOperationCancellable final : public FC::ChallengeSubmitScoreOperationCancellable {
 public:
  HiroChallengeSubmitScoreOperationCancellable(HeroicLabsServiceProvider* provider, HiroChallengesSystemPtr system,
                                               std::string challengeId, std::int64_t score, std::string metadata)
      : _provider(provider),
        _hiroChallengesSystem(std::move(system)),
        _challengeId(std::move(challengeId)),
        _score(score),
        _metadata(std::move(metadata)) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
  HiroChallengesSystemPtr _hiroChallengesSystem;
  std::string _challengeId;
  std::int64_t _score;
  // Passed on as one piece of text and not parsed here, unlike the key and value map used when
  // creating.
  std::string _metadata;
};

// Takes no challenges system, because the call is made with the provider's client and session
// alone.
class HiroChallengeDebugSetEndTimeOperationCancellable final : public FC::ChallengeDebugSetEndTimeOperationCancellable {
 public:
  HiroChallengeDebugSetEndTimeOperationCancellable(HeroicLabsServiceProvider* provider, std::string challengeId,
                                                   Framework::Systems::Challenges::DateTime endTime)
      : _provider(provider), _challengeId(std::move(challengeId)), _endTime(endTime) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
  std::string _challengeId;
  // Kept at the clock's own precision; the fraction of a second is lost only when the request is
  // built.
  Framework::Systems::Challenges::DateTime _endTime;
};

// Needs both collaborators: the system makes the claim, and the provider finds the inventory and
// economy services to refresh afterwards.
class HiroChallengeClaimRewardOperationCancellable final : public FC::ChallengeClaimRewardOperationCancellable {
 public:
  HiroChallengeClaimRewardOperationCancellable(HeroicLabsServiceProvider* provider, HiroChallengesSystemPtr system,
                                               std::string challengeId)
      : _provider(provider), _hiroChallengesSystem(std::move(system)), _challengeId(std::move(challengeId)) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  // May be null: the claim still goes out and only the refreshes are left out.
  HeroicLabsServiceProvider* _provider;
  HiroChallengesSystemPtr _hiroChallengesSystem;
  std::string _challengeId;
};

// Has no provider and so makes no session check of its own; a failure of the read reaches the
// caller through CreateResultOnException.
class HiroChallengeRefreshChallengeOperationCancellable final : public FC::ChallengeRefreshChallengeOperationCancellable {
 public:
  HiroChallengeRefreshChallengeOperationCancellable(HiroChallengesSystemPtr system, std::string challengeId)
      : _hiroChallengesSystem(std::move(system)), _challengeId(std::move(challengeId)) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  // Must not be null, as ExecuteAsync uses it without a test.
  HiroChallengesSystemPtr _hiroChallengesSystem;
  std::string _challengeId;
};

// Lists through the client and session directly, so it needs only the provider and reports a
// missing session as Unauthorised.
class HiroChallengeGetChallengeListOperationCancellable final : public FC::ChallengeGetChallengeListOperationCancellable {
 public:
  explicit HiroChallengeGetChallengeListOperationCancellable(HeroicLabsServiceProvider* provider) : _provider(provider) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
};

// Reads templates through the system and gives cancellation its own error value, so a caller can
// tell a cancelled read from a failed one.
class HiroChallengeGetDefinitionsOperationCancellable final : public FC::ChallengeGetDefinitionsOperationCancellable {
 public:
  explicit HiroChallengeGetDefinitionsOperationCancellable(HiroChallengesSystemPtr system)
      : _hiroChallengesSystem(std::move(system)) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  // Must not be null here either; holding it shared lets the read finish after the service has
  // dropped its own pointer.
  HiroChallengesSystemPtr _hiroChallengesSystem;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Challenges
