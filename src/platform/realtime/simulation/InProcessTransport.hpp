#pragma once
// The transport of a simulated device: its connections go through the process's Network.

#include "platform/realtime/simulation/Network.hpp"
#include "platform/realtime/runner/RealtimeTransport.hpp"

namespace Platform::Realtime {

class InProcessTransport final : public RealtimeTransport {
 public:
  // The network must outlive the transport (and so the device's engine).
  InProcessTransport(Network& network, DeviceId device) : m_network(network), m_device(device) {}

  std::optional<ConnectionId> Connect(std::string_view region) override { return m_network.Connect(m_device, region); }
  std::string BestRegion() override { return m_network.BestRegion(m_device); }
  void Send(ConnectionId connection, const PacketHeader& header, std::span<const std::byte> body) override {
    m_network.SendToCloud(connection, header, body);
  }
  bool Receive(ConnectionId connection, Packet& out) override { return m_network.Receive(connection, out); }
  void Close(ConnectionId connection) override { m_network.Close(connection); }
  int TickRate() override { return m_network.Settings().tickRate; }
  double ServerTimeout() override { return m_network.Settings().serverTimeout; }
  std::chrono::system_clock::time_point UtcNow() override { return m_network.UtcNow(); }

  DeviceId device() const noexcept { return m_device; }

 private:
  Network& m_network;
  DeviceId m_device;
};

}  // namespace Platform::Realtime
