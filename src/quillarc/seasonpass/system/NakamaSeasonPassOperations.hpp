/*
 * Declares one operation class per back-end procedure. Each object takes its arguments in the
 * constructor, keeps its own copies and sends them when ExecuteAsync runs, so the caller's strings
 * and lists need not live that long. The overrides are private: callers drive an operation through
 * its cancellable base class. Only the claim adds steps of its own, with a public error mapping
 * and a refresh of the economy.
 */
#pragma once
// The season pass procedures as operations: each checks the provider, its session manager
// and the session first, makes one call, and turns every failure into a season pass error.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/seasonpass/ISeasonPassServiceV2.hpp"

namespace Quillarc::Providers::HeroicLabs {
// Declared only, as the classes here store no more than a pointer to it; the .cpp includes the
// full type.
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass {

namespace FSP = Framework::Services::SeasonPass;
namespace SP = Framework::Systems::SeasonPass;

// The provider is a plain pointer that the operation does not own. Null is allowed and ends in an
// Unavailable result, but a provider that is given must still exist when ExecuteAsync runs.
class NakamaGetSeasonPassOperation final : public FSP::GetSeasonPassOperationCancellable {
 public:
  NakamaGetSeasonPassOperation(HeroicLabsServiceProvider* provider, std::optional<std::string> passId)
      : _provider(provider), _passId(std::move(passId)) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
  std::optional<std::string> _passId;
};

// Needs a provider that outlives the back-end call too, because RefreshEconomy asks it for the
// inventory and economy services after the reply.
class NakamaSeasonPassClaimRewardsOperation final : public FSP::SeasonPassClaimRewardsOperationCancellable {
 public:
  // The back-end's refusals of a claim.
  enum class GrpcStatus {
    // MapError compares plain numbers and does not name this enum. InvalidArgument and Internal
    // lie outside its range of 14 to 19 and come out as the general Error.
    InvalidArgument = 3,
    Internal = 13,
    PassExpired = 14,
    NoProgress = 15,
    NoRailAccess = 16,
    LevelInvalid = 17,
    AlreadyClaimed = 18,
    AttemptsExceeded = 19
  };

  NakamaSeasonPassClaimRewardsOperation(HeroicLabsServiceProvider* provider, std::string passId,
                                        std::vector<SP::RewardClaimSpec> claims, std::string requestId)
      : _provider(provider), _passID(std::move(passId)), _claims(std::move(claims)), _requestId(std::move(requestId)) {}

  // Static and free of operation state, so it can be called with just an exception; a null one
  // gives Error.
  static FSP::SeasonPassError MapError(const std::exception_ptr& exception);

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  // Logs its own failures and does not pass them on, so awaiting it cannot spoil a claim.
  Framework::Task<void> RefreshEconomy();

  HeroicLabsServiceProvider* _provider;
  std::string _passID;
  std::vector<SP::RewardClaimSpec> _claims;
  // Must not be empty, and neither must _passID; otherwise the operation ends in an error without
  // a call.
  std::string _requestId;
};

class NakamaSeasonPassEarnXpFromGameEventOperation final : public FSP::SeasonPassEarnXpOperationCancellable {
 public:
  NakamaSeasonPassEarnXpFromGameEventOperation(HeroicLabsServiceProvider* provider, std::string requestId,
                                               std::string eventType)
      : _provider(provider), _requestId(std::move(requestId)), _eventType(std::move(eventType)) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
  std::string _requestId;
  std::string _eventType;
};

// Success carries no data, only a result without an error.
class NakamaSeasonPassDebugResetOperation final : public FSP::SeasonPassDebugResetOperationCancellable {
 public:
  NakamaSeasonPassDebugResetOperation(HeroicLabsServiceProvider* provider, std::string seasonPassId,
                                      bool resetInventoryItems)
      : _provider(provider), _seasonPassId(std::move(seasonPassId)), _resetInventoryItems(resetInventoryItems) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
  std::string _seasonPassId;
  bool _resetInventoryItems;
};

// Answers with the debug call's own response record, not the one of the game event operation.
class NakamaSeasonPassDebugEarnXpOperation final : public FSP::SeasonPassDebugEarnXpOperationCancellable {
 public:
  NakamaSeasonPassDebugEarnXpOperation(HeroicLabsServiceProvider* provider, std::int32_t amount, bool skipMultiplier)
      : _provider(provider), _amount(amount), _skipMultiplier(skipMultiplier) {}

 private:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  HeroicLabsServiceProvider* _provider;
  std::int32_t _amount;
  bool _skipMultiplier;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::SeasonPass
