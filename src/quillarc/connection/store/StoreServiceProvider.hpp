#pragma once
// The platform store's provider: it starts the purchasing package's services and registers
// the store's purchase service. The services root starts it fifth of its providers.

#include <memory>
#include <string>

#include "quillarc/connection/store/PurchaseServiceStore.hpp"
#include "quillarc/framework/registries/ServiceProviderBase.hpp"

namespace Quillarc::Providers::Store {

class StoreServiceProvider final : public Framework::Services::ServiceProviderBase {
 public:
  static constexpr const char* STORE_ENVIRONMENT_NAME = "Production";

  explicit StoreServiceProvider(PurchaseServiceStoreOptions options) : m_options(std::move(options)) {}

  std::string Name() const override { return "Store"; }
  bool Initialise() override;

 private:
  PurchaseServiceStoreOptions m_options;
};

}  // namespace Quillarc::Providers::Store
