#pragma once
// Follows the back-end provider's real-time socket and connection status and passes them on,
// per device, to whoever needs the socket outside the services layer (the party system).
// Handlers run on the main thread, as the connection manager raises them.

#include <memory>

#include "platform/backend/ISocket.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "quillarc/connection/socket/ConnectionManager.hpp"

namespace Tessarine::Party {

class NakamaSocketListener final : public Platform::Behaviour {
 public:
  using SocketPtr = std::shared_ptr<Platform::Backend::ISocket>;
  using ConnectionStatus = Quillarc::Providers::HeroicLabs::ConnectionManager::ConnectionStatus;

  // The device's current socket, or null.
  static SocketPtr NakamaSocket();
  // (old, new) socket, then the new one is kept.
  static Platform::Event<const SocketPtr&, const SocketPtr&>& MessageOnSocketChanged();
  static Platform::Event<ConnectionStatus>& MessageOnConnectionChanged();

  // What the provider's connection manager would say; the road's and the tests' hand too.
  static void RaiseSocketChanged(const SocketPtr& previous, const SocketPtr& current);
  static void RaiseConnectionChanged(ConnectionStatus status);

 protected:
  void Start() override;
  void OnDestroy() override;

 private:
  std::weak_ptr<Quillarc::Providers::HeroicLabs::ConnectionManager> m_connection;
  Platform::EventHandle m_socketHandle;
  Platform::EventHandle m_statusHandle;
};

}  // namespace Tessarine::Party
