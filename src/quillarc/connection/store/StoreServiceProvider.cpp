/*
 * Starts the purchasing services on the device and registers the purchase service; with no device
 * or a start seen to fail it registers nothing and returns false.
 */
#include "quillarc/connection/store/StoreServiceProvider.hpp"

#include <chrono>

#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::Store {

bool StoreServiceProvider::Initialise() {
  if (!m_options.device) {
    Framework::Log::Error(this, "Initialisation failed: there is no store on this device.");
    return false;
  }
  try {
    // The start is not waited for longer than this: the main thread must go on.
    auto started = m_options.device->Purchasing().InitializeServices(STORE_ENVIRONMENT_NAME);
    // get rethrows a start that failed within the 100 ms, which the catch turns into false. A
    // start still unfinished then does not hold up registration, and its outcome is not read.
    if (started.wait_for(std::chrono::milliseconds(100)) == std::future_status::ready) started.get();
  } catch (const std::exception& e) {
    Framework::Log::Error(this, "Failed to initialise the purchasing services: {0}", std::string(e.what()));
    return false;
  }
  RegisterService(std::make_shared<PurchaseServiceStore>(this, m_options));
  return ServiceProviderBase::Initialise();
}

}  // namespace Quillarc::Providers::Store
