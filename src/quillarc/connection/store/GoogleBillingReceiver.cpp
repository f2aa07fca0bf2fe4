/*
 * Matches scene messages by method name and passes the text on to the purchase service, which it
 * holds weakly and so does not keep alive.
 */
#include "quillarc/connection/store/GoogleBillingReceiver.hpp"

#include "quillarc/connection/store/PurchaseServiceStore.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::Store {

void GoogleBillingReceiver::OnPurchaseResult(const std::string& json) {
  Framework::Log::Debug(this, "OnPurchaseResult called.");
  std::shared_ptr<PurchaseServiceStore> service = m_service.lock();
  if (!service) {
    Framework::Log::Error(this, "Payload received but no purchase service is assigned to forward to.");
    return;
  }
  service->OnPurchaseResult(json);
}

bool GoogleBillingReceiver::ReceiveMessage(std::string_view method, const std::string& text) {
  if (method != "OnPurchaseResult") return false;
  OnPurchaseResult(text);
  // True says the name was recognised, even if no service was there to take the payload.
  return true;
}

}  // namespace Quillarc::Providers::Store
