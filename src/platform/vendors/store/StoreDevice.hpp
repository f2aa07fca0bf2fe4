#pragma once
// The store as one device sees it: the simulated store and, over it, the purchasing package,
// the Android side's billing bridge class and the current activity. The store provider is
// given one; tests steer its store.

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/vendors/store/GoogleBillingBridge.hpp"
#include "platform/vendors/store/PurchasingPackage.hpp"
#include "platform/vendors/store/SimulatedStore.hpp"

namespace Platform::Store {

class StoreDevice {
 public:
  // Purchase results of the bridge go to `receiverObject`.
  StoreDevice(std::shared_ptr<SimulatedStore> store, std::string receiverObject);

  SimulatedStore& Store() noexcept { return *m_store; }
  PurchasingPackage& Purchasing() noexcept { return m_package; }
  // The Java class of that name, or null when the device has none.
  std::shared_ptr<GoogleBillingBridge> FindJavaClass(std::string_view name) const;
  std::optional<AndroidActivity> CurrentActivity() const { return m_activity; }
  void SetCurrentActivity(std::optional<AndroidActivity> activity) { m_activity = std::move(activity); }
  // Tests: a device without the billing bridge.
  void RemoveBillingBridge() { m_bridge.reset(); }

 private:
  std::shared_ptr<SimulatedStore> m_store;
  PurchasingPackage m_package;
  std::shared_ptr<GoogleBillingBridge> m_bridge;
  std::optional<AndroidActivity> m_activity = AndroidActivity{"com.tessarine.aerorig.MainActivity"};
};

}  // namespace Platform::Store
