#pragma once
// The platform store's purchase service, which the store provider registers: it takes the
// catalogue, lists its products with prices and buys one product at a time.

#include <memory>
#include <string>
#include <vector>

#include "quillarc/economy/purchasing/Product.hpp"
#include "quillarc/economy/purchasing/PurchasingError.hpp"
#include "quillarc/framework/operations/AsyncOperationWithValueCancellable.hpp"
#include "quillarc/framework/registries/IService.hpp"

namespace Quillarc::Framework::Services::Purchasing {

using ProductList = std::shared_ptr<const std::vector<Product>>;
using BuyProductResultPtr = std::shared_ptr<const BuyProductResult>;
using GetProductsOperation = AsyncOperationWithValueCancellable<ProductList, PurchasingError>;
using BuyProductOperation = AsyncOperationWithValueCancellable<BuyProductResultPtr, PurchasingError>;

class IPurchaseService : public virtual IService {
 public:
  // The store account's country code; empty on any failure.
  virtual std::string GetStorefrontCountry() = 0;
  virtual PurchasingConfigureResult Configure(const ProductConfigList& productConfigList) = 0;
  // Started; lists every catalogue entry with its price.
  virtual std::shared_ptr<GetProductsOperation> GetProducts() = 0;
  // Started, or null while another buy is in flight.
  virtual std::shared_ptr<BuyProductOperation> BuyProduct(const std::string& userId, const std::string& uniqueId) = 0;

  // A charged purchase stays unfinished in the store until it has been granted: then this
  // finishes it (consumes or acknowledges it). False when the service holds no such purchase.
  virtual bool FinishPurchase(const std::string& orderId) = 0;
  // Purchases the store delivered with no buy waiting for them (handed again after a restart,
  // delivered twice, or arriving after their buy gave up), oldest first; each is handed out
  // once. The user id is the account whose buy it was, or empty when the service cannot tell.
  virtual std::vector<BuyProductResult> TakePurchasesWithoutBuy() = 0;
};

}  // namespace Quillarc::Framework::Services::Purchasing
