#pragma once
// How a device's runners reach the cloud: the seam between the runner and the network.
// Each device's engine holds one as a service; InProcessTransport connects to the simulated
// Network, and a transport over real sockets would plug in here unchanged.

#include <chrono>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "platform/engine/core/Engine.hpp"
#include "platform/realtime/runner/Packet.hpp"

namespace Platform::Realtime {

class RealtimeTransport : public EngineService {
 public:
  // A connection to a region's servers; none when the region is unknown or unreachable.
  virtual std::optional<ConnectionId> Connect(std::string_view region) = 0;
  // The region this device reaches fastest.
  virtual std::string BestRegion() = 0;
  virtual void Send(ConnectionId connection, const PacketHeader& header, std::span<const std::byte> body) = 0;
  // The next packet that arrived, if any (the body is swapped into `out`).
  virtual bool Receive(ConnectionId connection, Packet& out) = 0;
  virtual void Close(ConnectionId connection) = 0;
  // The cloud's ticks per second, and how long a silent cloud is waited for.
  virtual int TickRate() = 0;
  virtual double ServerTimeout() = 0;
  // The cloud's time of day, the one clock every device of a session shares.
  virtual std::chrono::system_clock::time_point UtcNow() { return std::chrono::system_clock::now(); }
};

}  // namespace Platform::Realtime
