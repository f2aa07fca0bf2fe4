#pragma once
// One buy in the platform store: checks the service and the catalogue, starts the store's
// purchase (through the purchasing package, or the billing bridge for a subscription) and
// waits for the store to report back. The wait ends at the store's report, at a cancel, or at
// the service's time-out; a store report that comes after that is the service's to keep.

#include <memory>
#include <optional>
#include <string>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/connection/store/PlatformPurchaseCompleteData.hpp"
#include "quillarc/economy/purchasing/IPurchaseService.hpp"

namespace Quillarc::Providers::Store {

class PurchaseServiceStore;

class StoreBuyProductOperation final : public Framework::Services::Purchasing::BuyProductOperation,
                                       public IStoreProcessPurchaseOperation {
 public:
  static constexpr int BuyResultOk = 0;
  static constexpr int BuyResultProductDetailsUnavailable = 1;
  static constexpr int BuyResultProductNotFound = 2;
  static constexpr int BuyResultLaunchFailed = 3;
  static constexpr int BuyResultException = 4;

  StoreBuyProductOperation(std::weak_ptr<PurchaseServiceStore> service, std::string userId, std::string productKey);

  bool CompletePurchase(PlatformPurchaseCompleteData completionData) override;
  const std::string& UserId() const override { return _userId; }
  std::string PendingStoreProductId() const override;
  const std::optional<Framework::Services::Purchasing::ProductConfig>& PendingProductConfig() const {
    return _productConfig;
  }

  struct Preflight {
    Framework::Services::Purchasing::PurchasingError error;
    std::string message;
  };
  static Preflight MapAndroidBuyPreflightResult(int result, const std::string& key);

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  ResultPtr Fail(Framework::Services::Purchasing::PurchasingError error, std::string message) const;

  std::weak_ptr<PurchaseServiceStore> _service;
  std::string _userId;
  std::string _productKey;
  std::optional<Framework::Services::Purchasing::ProductConfig> _productConfig;
  // How the wait for the store ended: with the store's report, or with this side giving up.
  struct Completion {
    enum class End { Store, TimedOut, Cancelled } end = End::Store;
    PlatformPurchaseCompleteData data;
  };
  std::shared_ptr<Framework::TaskCompletionSource<Completion>> _completionSource;
};

class StoreGetProductsOperation final : public Framework::Services::Purchasing::GetProductsOperation {
 public:
  explicit StoreGetProductsOperation(std::weak_ptr<PurchaseServiceStore> service) : _service(std::move(service)) {}

 protected:
  Framework::Task<ResultPtr> ExecuteAsync() override;
  ResultPtr CreateResultOnException(std::exception_ptr exception) override;

 private:
  std::weak_ptr<PurchaseServiceStore> _service;
};

}  // namespace Quillarc::Providers::Store
