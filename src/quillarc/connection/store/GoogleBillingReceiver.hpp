#pragma once
// The component on the services root's object that the billing bridge sends its purchase
// results to; it hands them to the purchase service.

#include <memory>
#include <string>
#include <string_view>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/vendors/store/SceneMessages.hpp"

namespace Quillarc::Providers::Store {

class PurchaseServiceStore;

class GoogleBillingReceiver final : public Platform::Behaviour, public Platform::Store::ISceneMessageReceiver {
 public:
  void SetPurchaseService(std::weak_ptr<PurchaseServiceStore> service) { m_service = std::move(service); }
  std::shared_ptr<PurchaseServiceStore> PurchaseService() const { return m_service.lock(); }

  void OnPurchaseResult(const std::string& json);
  bool ReceiveMessage(std::string_view method, const std::string& text) override;

 private:
  std::weak_ptr<PurchaseServiceStore> m_service;
};

}  // namespace Quillarc::Providers::Store
