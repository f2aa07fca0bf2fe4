/*
 * Relays socket and connectivity changes from the back-end connection manager into a per-device
 * slot, which static functions expose as the current socket and two events. Start subscribes to
 * the manager and fills the slot with the socket it already has; OnDestroy unsubscribes and
 * empties the slot.
 */
#include "game/party/NakamaSocketListener.hpp"

#include "platform/engine/core/EngineLocal.hpp"
#include "quillarc/connection/provider/HeroicLabsServiceProvider.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Tessarine::Party {

namespace {

// One per device: each simulated phone has its own back-end connection.
struct SocketSlot {
  NakamaSocketListener::SocketPtr socket;
  Platform::Event<const NakamaSocketListener::SocketPtr&, const NakamaSocketListener::SocketPtr&> socketChanged;
  Platform::Event<NakamaSocketListener::ConnectionStatus> connectionChanged;
};

Platform::EngineLocal<SocketSlot> s_slot;

}  // namespace

NakamaSocketListener::SocketPtr NakamaSocketListener::NakamaSocket() {
  // Find can come back empty, and that reads as having no socket.
  const SocketSlot* slot = s_slot.Find();
  return slot ? slot->socket : nullptr;
}

Platform::Event<const NakamaSocketListener::SocketPtr&, const NakamaSocketListener::SocketPtr&>&
NakamaSocketListener::MessageOnSocketChanged() {
  return s_slot.Get().socketChanged;
}

Platform::Event<NakamaSocketListener::ConnectionStatus>& NakamaSocketListener::MessageOnConnectionChanged() {
  return s_slot.Get().connectionChanged;
}

void NakamaSocketListener::RaiseSocketChanged(const SocketPtr& previous, const SocketPtr& current) {
  SocketSlot& slot = s_slot.Get();
  // Handlers run before the slot is updated, so one that calls NakamaSocket() still gets the
  // previous socket and should use its arguments for the new one.
  slot.socketChanged.Invoke(previous, current);
  if (current) slot.socket = current;
}

void NakamaSocketListener::RaiseConnectionChanged(ConnectionStatus status) { s_slot.Get().connectionChanged.Invoke(status); }

void NakamaSocketListener::Start() {
  DontDestroyOnLoad(&gameObject());
  // The services layer's log threshold is its own root's business, not this listener's.
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  // Each early return leaves m_connection empty, so OnDestroy has no subscription to remove.
  if (!root) return;
  auto provider =
      root->ProviderRegistry().GetProviderWithType<Quillarc::Providers::HeroicLabs::HeroicLabsServiceProvider>();
  if (!provider || !provider->ConnectionManager()) return;
  const auto& connection = provider->ConnectionManager();
  m_connection = connection;
  m_socketHandle = connection->Socket().ValueChanged().Add(
      [](const SocketPtr& previous, const SocketPtr& current) { RaiseSocketChanged(previous, current); });
  m_statusHandle = connection->ConnectivityChanged().Add([](ConnectionStatus status) { RaiseConnectionChanged(status); });
  // The first socket is stored without raising an event; code that subscribed earlier has to read
  // it through NakamaSocket().
  s_slot.Get().socket = connection->Socket().Value();
}

void NakamaSocketListener::OnDestroy() {
  // The connection is held weakly, so it may already be gone here, and its subscriptions with it.
  if (auto connection = m_connection.lock()) {
    connection->Socket().ValueChanged().Remove(m_socketHandle);
    connection->ConnectivityChanged().Remove(m_statusHandle);
  }
  if (SocketSlot* slot = s_slot.Find()) {
    // This drops every subscriber's handler, so they have to subscribe again to hear from a later
    // listener.
    slot->socketChanged.Clear();
    slot->connectionChanged.Clear();
    slot->socket.reset();
  }
}

}  // namespace Tessarine::Party
