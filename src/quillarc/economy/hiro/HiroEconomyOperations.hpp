/*
 * Packages a request to the client's economy together with its arguments, so that it can be handed
 * out first and run later. The constructors only store what they are given; the call to the client
 * is made in ExecuteAsync, and CreateResultOnException supplies the result when that throws. Both
 * overrides are protected, so outside code goes through the base operation instead of calling
 * them.
 */
#pragma once
// The economy operations over the meta-game client's economy, each one call of it (the
// refresh two at once). The client's economy is captured when the operation is made.

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/backend/metagame/EconomySystem.hpp"
#include "quillarc/economy/economy/EconomyServiceOperations.hpp"

namespace Quillarc::Providers::HeroicLabs::Services::Economy {

namespace Contracts = Framework::Services::Economy;

class HiroEconomyRefreshOperationCancellable final : public Contracts::EconomyRefreshOperationCancellable {
 public:
  explicit HiroEconomyRefreshOperationCancellable(std::shared_ptr<Platform::MetaGame::EconomySystem> economy)
      : m_economy(std::move(economy)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  // Shared ownership keeps the economy alive for a running refresh even after the service has
  // dropped its own pointer at shutdown.
  std::shared_ptr<Platform::MetaGame::EconomySystem> m_economy;
};

// A receipt of none buys with currency.
class HiroEconomyPurchaseStoreItemOperationCancellable final : public Contracts::EconomyPurchaseStoreItemOperationCancellable {
 public:
  // The strings are taken by value and moved in, so the operation owns them and a suspended
  // purchase does not depend on the caller's arguments.
  HiroEconomyPurchaseStoreItemOperationCancellable(std::shared_ptr<Platform::MetaGame::EconomySystem> economy,
                                                   std::string itemId, std::optional<std::string> storeReceipt)
      : m_economy(std::move(economy)), _itemId(std::move(itemId)), _storeReceipt(std::move(storeReceipt)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::EconomySystem> m_economy;
  std::string _itemId;
  std::optional<std::string> _storeReceipt;
};

// A null intent is accepted at construction and is refused only when the operation runs.
class HiroEconomyPurchaseIntentOperationCancellable final : public Contracts::EconomyPurchaseIntentOperationCancellable {
 public:
  HiroEconomyPurchaseIntentOperationCancellable(std::shared_ptr<Platform::MetaGame::EconomySystem> economy,
                                                std::shared_ptr<const Framework::Systems::Economy::EconomyPurchaseIntent> intent)
      : m_economy(std::move(economy)), _intent(std::move(intent)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::EconomySystem> m_economy;
  std::shared_ptr<const Framework::Systems::Economy::EconomyPurchaseIntent> _intent;
};

// The base is a cancellable operation although the name does not say so, and the run passes its
// cancellation token on to the client.
class HiroEconomyDebugGrantCurrencyOperation final : public Contracts::EconomyDebugGrantCurrencyOperationCancellable {
 public:
  HiroEconomyDebugGrantCurrencyOperation(std::shared_ptr<Platform::MetaGame::EconomySystem> economy,
                                         std::map<std::string, std::int64_t> currencies)
      : m_economy(std::move(economy)), _currencies(std::move(currencies)) {}

 protected:
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;
  Framework::Task<ResultPtr> ExecuteAsync() override;

 private:
  std::shared_ptr<Platform::MetaGame::EconomySystem> m_economy;
  // Amounts by currency id. The map is sent whole in one call, so several currencies could be
  // granted together; the service fills in one.
  std::map<std::string, std::int64_t> _currencies;
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Economy
