/*
 * Joins the tier service interface to a listener list, with the provider as the source of
 * connection, client and session. Initialise and Shutdown bracket the time in which notifications
 * are received, and the operations can be created independently of that. The connection and socket
 * are watched through weak pointers, each paired with the handle that removes its subscription.
 */
#pragma once
// The back-end provider's tier service: the three tier procedures, and the socket's tier
// changed (103) and task changed (104) notifications turned into listener calls. It serves
// while the back-end socket is not offline.

#include <memory>
#include <optional>
#include <string>

#include "platform/backend/ApiTypes.hpp"
#include "platform/backend/ISocket.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/economy/tiers/ITierService.hpp"
#include "quillarc/framework/registries/ServiceWithListenerBase.hpp"


namespace Quillarc::Providers::HeroicLabs {
class HeroicLabsServiceProvider;
class ConnectionManager;
}

namespace Quillarc::Providers::HeroicLabs::Services::Tiers {

namespace FT = Framework::Services::Tiers;

class NakamaTierService final : public Framework::Services::ServiceWithListenerBase<FT::ITierServiceListener>,
                                public FT::ITierService {
 public:
  // A notification has to carry both the code and the subject of its pair to be recognised.
  static constexpr int TierChangedNotificationCode = 103;
  static constexpr int EnrichmentChangedNotificationCode = 104;
  static constexpr const char* TierChangedNotificationSubject = "TierChanged";
  static constexpr const char* EnrichmentChangedNotificationSubject = "EnrichmentChanged";

  // Keeps the address only, so the provider must outlive the service.
  explicit NakamaTierService(HeroicLabsServiceProvider& provider) : _provider(&provider) {}
  ~NakamaTierService() override;

  std::string Name() const override { return "NakamaTierService"; }
  Framework::Services::ServiceType Type() const override { return Framework::Services::ServiceType::Tier; }
  Framework::Services::ServiceStatus Status() const override;
  Framework::Services::IServiceProvider* Provider() const override;
  bool Initialise() override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  std::shared_ptr<FT::AddEnrichmentOperationCancellable> AddEnrichmentOperation(const std::string& enrichment) override;
  std::shared_ptr<FT::GetTierInfoOperationCancellable> GetTierInfoOperation(
      const std::optional<std::string>& canonicalUserId, const std::optional<std::string>& vendorId) override;
  std::shared_ptr<FT::ClaimEnrichmentRewardOperationCancellable> ClaimEnrichmentRewardOperation(
      const std::string& enrichment) override;

  // One notification of the socket; public so the reading can be driven on its own.
  void OnNotification(const ::Platform::Backend::ApiNotification& notification);

 private:
  // Stores one socket and one handle, so an attached socket has to be detached first.
  void Attach(const std::shared_ptr<::Platform::Backend::ISocket>& socket);
  void Detach();

  // Not owned, and handed on to each operation created.
  HeroicLabsServiceProvider* _provider;
  // Weak, so the service does not prolong the connection's life; locked in Shutdown to
  // unsubscribe.
  std::weak_ptr<ConnectionManager> m_connection;
  Platform::EventHandle m_socketChangedHandle{};
  std::weak_ptr<::Platform::Backend::ISocket> m_socket;
  // Belongs to m_socket; the two are set and cleared together.
  Platform::EventHandle m_notificationHandle{};
  // Its value is unused. Event handlers hold it weakly and do nothing once it has expired with the
  // service.
  std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

}  // namespace Quillarc::Providers::HeroicLabs::Services::Tiers
