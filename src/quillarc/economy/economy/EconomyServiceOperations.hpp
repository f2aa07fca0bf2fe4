#pragma once
// The operations an economy service hands out, their errors and the request records the
// economy system keeps while they run. Every operation comes unstarted; the caller starts it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/economy/economy/EconomyRecords.hpp"
#include "quillarc/framework/operations/AsyncOperationNoValueCancellable.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"

namespace Quillarc::Framework::Services::Economy {

AERORIG_ENUM(EconomyError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(PurchaseError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(IntentError, std::int32_t, (Error, 0), (Cancelled, 1));
AERORIG_ENUM(DebugGrantCurrencyError, std::int32_t, (Error, 0), (Cancelled, 1));

class EconomyRefreshOperationCancellable : public AsyncOperationNoValueCancellable<EconomyError> {};

// The acknowledgement on success; null on failure.
class EconomyPurchaseStoreItemOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const Systems::Economy::EconomyPurchaseAck>,
                                                PurchaseError> {};

// The intent that was sent on success; null on failure.
class EconomyPurchaseIntentOperationCancellable
    : public AsyncOperationWithValueCancellable<std::shared_ptr<const Systems::Economy::EconomyPurchaseIntent>,
                                                IntentError> {};

class EconomyDebugGrantCurrencyOperationCancellable : public AsyncOperationNoValueCancellable<DebugGrantCurrencyError> {};

// A receipt of none is a purchase with currency.
struct EconomyPurchaseStoreItemRequest {
  EconomyPurchaseStoreItemRequest(std::string itemId, std::optional<std::string> storeReceipt,
                                  std::shared_ptr<EconomyPurchaseStoreItemOperationCancellable> operation)
      : ItemId(std::move(itemId)), StoreReceipt(std::move(storeReceipt)), Operation(std::move(operation)) {}
  std::string ItemId;
  std::optional<std::string> StoreReceipt;
  std::shared_ptr<EconomyPurchaseStoreItemOperationCancellable> Operation;
};

struct EconomyPurchaseIntentRequest {
  EconomyPurchaseIntentRequest(std::shared_ptr<const Systems::Economy::EconomyPurchaseIntent> intent,
                               std::shared_ptr<EconomyPurchaseIntentOperationCancellable> operation)
      : Intent(std::move(intent)), Operation(std::move(operation)) {}
  std::shared_ptr<const Systems::Economy::EconomyPurchaseIntent> Intent;
  std::shared_ptr<EconomyPurchaseIntentOperationCancellable> Operation;
};

struct EconomyDebugGrantCurrencyRequest {
  EconomyDebugGrantCurrencyRequest(std::string grantCurrencyId,
                                   std::shared_ptr<EconomyDebugGrantCurrencyOperationCancellable> operation)
      : GrantCurrencyId(std::move(grantCurrencyId)), Operation(std::move(operation)) {}
  std::string GrantCurrencyId;
  std::shared_ptr<EconomyDebugGrantCurrencyOperationCancellable> Operation;
};

}  // namespace Quillarc::Framework::Services::Economy
