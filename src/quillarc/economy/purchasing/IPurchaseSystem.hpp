#pragma once
// The platform store as the game and the economy see it.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/economy/IStorefrontCountry.hpp"
#include "quillarc/economy/purchasing/Product.hpp"
#include "quillarc/economy/purchasing/PurchasingError.hpp"
#include "quillarc/framework/registries/ISystemWithListeners.hpp"
#include "quillarc/framework/registries/SystemStatus.hpp"

namespace Quillarc::Framework::Systems::Purchasing {

using Services::Purchasing::BuyProductResult;
using Services::Purchasing::Product;
using Services::Purchasing::PurchasingError;

// `context` is the caller's own tag, handed back unchanged; null in an answer nobody asked
// for (a store purchase that arrived with no buy waiting).
class IPurchaseSystemListener {
 public:
  virtual ~IPurchaseSystemListener() = default;
  virtual void OnStatusChange(SystemStatus status) {}
  // Products null on failure.
  virtual void OnGetProductsCompleted(PurchasingError error, const std::optional<std::string>& errorMessage,
                                      const std::vector<Product>* products, const void* context) {}
  // Result null on failure.
  virtual void OnBuyProductCompleted(PurchasingError error, const std::optional<std::string>& errorMessage,
                                     const BuyProductResult* result, const void* context) {}
};

}  // namespace Quillarc::Framework::Systems::Purchasing

namespace Quillarc::Framework::Systems {

// The store's country is what the profile system publishes, so it finds this system by that.
class IPurchaseSystem : public virtual ISystemWithListeners<Purchasing::IPurchaseSystemListener>,
                        public Purchasing::IStorefrontCountry {
 public:
  virtual bool GetProducts(const void* context) = 0;
  virtual bool BuyProduct(const std::string& uniqueId, const void* context) = 0;
  // The purchase of that store order has been granted: the store may finish it. Until then
  // the store keeps it and hands it over again at the next start.
  virtual bool FinishPurchase(const std::string& orderId) = 0;
};

}  // namespace Quillarc::Framework::Systems
