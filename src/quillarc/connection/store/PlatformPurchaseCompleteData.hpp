#pragma once
// What the store reports for the pending purchase, and the buy that waits for it.

#include <optional>
#include <string>

#include "quillarc/economy/purchasing/PurchasingError.hpp"

namespace Quillarc::Providers::Store {

struct PlatformPurchaseCompleteData {
  Framework::Services::Purchasing::PurchasingError Error = Framework::Services::Purchasing::PurchasingError::None;
  std::string Message;
  std::optional<std::string> StoreId;
  std::string StoreProductId;
  std::optional<Framework::Services::Purchasing::ProductType> Type;
  std::string OrderId;
  std::optional<std::string> Receipt;
  std::optional<std::string> AppleOriginalTransactionId;  // never filled on this store
};

class IStoreProcessPurchaseOperation {
 public:
  virtual ~IStoreProcessPurchaseOperation() = default;
  // False when the buy no longer waits for the store (it gave up, or was answered already).
  virtual bool CompletePurchase(PlatformPurchaseCompleteData completionData) = 0;
  // The account the buy is for and the store product it waits for.
  virtual const std::string& UserId() const = 0;
  virtual std::string PendingStoreProductId() const = 0;
};

}  // namespace Quillarc::Providers::Store
