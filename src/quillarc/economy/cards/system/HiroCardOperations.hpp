/*
 * Splits a card action into a shared base and one small class per action. The base owns the order
 * of steps and calls down into the subclass for the request and the log texts, so a new action
 * needs only those overrides and a constructor. An operation holds copies of its ids, which keeps
 * it independent of the strings its creator passed in, but it only borrows the provider.
 */
#pragma once
// The four card actions the back-end performs: open a pack, crush, forge and upgrade a card.
// Each is one procedure call that answers a reward package, then a refresh of the inventory
// and the economy, so their systems hold what was granted when the card system reports it.
// They differ only in the request they send and the texts they log.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/economy/cards/ICardService.hpp"
#include "platform/backend/IClient.hpp"
#include "quillarc/protocol/messages/RewardPackageResponse.hpp"

namespace Quillarc::Providers::HeroicLabs {
// A forward declaration is enough, since this header only stores and passes pointers to the
// provider.
class HeroicLabsServiceProvider;
}

namespace Quillarc::Providers::HeroicLabs::Services::Cards {

// Abstract, with a protected constructor, so it exists only as the base of a concrete action.
// ExecuteAsync and CreateResultOnException are the two ends of an action, success and failure, and
// both rely on the virtual methods below.
class HiroCardActionOperation : public Framework::Services::Cards::CardSystemOperationCancellable {
 protected:
  HiroCardActionOperation(HeroicLabsServiceProvider* provider, std::string instanceId)
      : _provider(provider), m_instanceId(std::move(instanceId)) {}

  // The procedure call with the provider's client and session.
  virtual Framework::Task<std::shared_ptr<RewardPackageResponse>> CallAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken token) = 0;
  // Both texts need the {0} placeholder, which receives the exception's text. This one is logged
  // as an error when the action fails for a reason other than cancellation.
  virtual const char* FailureLog() const = 0;
  // Logged as a warning when the refresh throws; the action still counts as a success.
  virtual const char* RefreshWarning() const = 0;

  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

  // Not owned and used without a null check, so it must be non-null and stay alive until the
  // operation has finished, including the refresh after the reply.
  HeroicLabsServiceProvider* _provider;

 private:
  // Private because its place is fixed: it may run only after the back-end has answered, otherwise
  // the refresh could fetch the state from before the action.
  Framework::Task<void> RefreshInventoryAndEconomyAsync();

  std::string m_instanceId;  // the claim's id
};

class HiroCardPackOpenOperationCancellable final : public HiroCardActionOperation {
 public:
  // The base gets a copy and the member takes the original. C++ initialises the base first, so the
  // string is still whole when it is copied; moving it into the base instead would leave
  // _packInstanceId with a moved-from string and the request without a reliable id.
  HiroCardPackOpenOperationCancellable(HeroicLabsServiceProvider* provider, std::string packInstanceId)
      : HiroCardActionOperation(provider, packInstanceId), _packInstanceId(std::move(packInstanceId)) {}

 private:
  // Private although the base calls it: the call goes through the base's virtual method, so access
  // is checked there and outside code cannot send the request without the steps around it.
  Framework::Task<std::shared_ptr<RewardPackageResponse>> CallAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken token) override;
  const char* FailureLog() const override { return "[Cards] Open Card Pack failed due to exception: {0}"; }
  const char* RefreshWarning() const override {
    return "[CardSystem] Card Pack Open inventory & economy refresh failed with exception: {0}";
  }

  // Kept beside the base's m_instanceId, which is private there. This copy goes into the request,
  // the other one into the claimed reward.
  std::string _packInstanceId;
};

class HiroCardCrushOperationCancellable final : public HiroCardActionOperation {
 public:
  HiroCardCrushOperationCancellable(HeroicLabsServiceProvider* provider, std::string cardInstanceId)
      : HiroCardActionOperation(provider, cardInstanceId), _cardInstanceId(std::move(cardInstanceId)) {}

 private:
  Framework::Task<std::shared_ptr<RewardPackageResponse>> CallAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken token) override;
  const char* FailureLog() const override { return "[Cards] Crush Card failed due to exception: {0}"; }
  const char* RefreshWarning() const override {
    return "[CardSystem] Card Crush inventory & economy refresh failed with exception: {0}";
  }

  std::string _cardInstanceId;
};

class HiroCardsForgeCardOperationCancellable final : public HiroCardActionOperation {
 public:
  // The same copy-then-move order as in the other actions, which matters because the id is needed
  // twice.
  HiroCardsForgeCardOperationCancellable(HeroicLabsServiceProvider* provider, std::string cardInstanceId)
      : HiroCardActionOperation(provider, cardInstanceId), _cardInstanceId(std::move(cardInstanceId)) {}

 private:
  Framework::Task<std::shared_ptr<RewardPackageResponse>> CallAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken token) override;
  const char* FailureLog() const override { return "[Cards] Forge Card failed due to exception: {0}"; }
  const char* RefreshWarning() const override {
    return "[CardSystem] Card Forge inventory & economy refresh failed with exception: {0}";
  }

  std::string _cardInstanceId;
};

class HiroCardUpgradeOperationCancellable final : public HiroCardActionOperation {
 public:
  // Only the card's own id goes to the base, so the claimed reward is reported under the upgraded
  // card and not under the additional copies.
  HiroCardUpgradeOperationCancellable(HeroicLabsServiceProvider* provider, std::string cardInstanceId,
                                      std::string toRarity, std::vector<std::string> additionalCopiesInstanceIds)
      : HiroCardActionOperation(provider, cardInstanceId),
        _cardInstanceId(std::move(cardInstanceId)),
        _toRarity(std::move(toRarity)),
        _additionalCopiesInstanceIds(std::move(additionalCopiesInstanceIds)) {}

 private:
  Framework::Task<std::shared_ptr<RewardPackageResponse>> CallAsync(
      Platform::Backend::IClient& client, std::shared_ptr<Platform::Backend::ISession> session,
      Framework::CancellationToken token) override;
  const char* FailureLog() const override { return "[Cards] Upgrade Card failed due to exception: {0}"; }
  const char* RefreshWarning() const override {
    return "[CardSystem] Card Upgrade inventory & economy refresh failed with exception: {0}";
  }

  std::string _cardInstanceId;
  std::string _toRarity;
  // Owned by the operation, so the caller may change or free its own list while the action is
  // still waiting to run.
  std::vector<std::string> _additionalCopiesInstanceIds;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Cards
