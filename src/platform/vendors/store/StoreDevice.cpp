/*
 * Builds the purchasing package and the billing bridge over one shared store.
 */
#include "platform/vendors/store/StoreDevice.hpp"

namespace Platform::Store {

// m_store must stay declared before the others, which are built from it once the parameter has
// been moved away.
StoreDevice::StoreDevice(std::shared_ptr<SimulatedStore> store, std::string receiverObject)
    : m_store(std::move(store)),
      m_package(m_store),
      m_bridge(std::make_shared<GoogleBillingBridge>(m_store, GoogleBillingBridgeOptions{std::move(receiverObject)})) {}

std::shared_ptr<GoogleBillingBridge> StoreDevice::FindJavaClass(std::string_view name) const {
  return name == kGoogleBillingBridgeClass ? m_bridge : nullptr;
}

}  // namespace Platform::Store
