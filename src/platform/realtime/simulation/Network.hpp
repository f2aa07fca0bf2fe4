#pragma once
// Network: the simulated internet and cloud that the devices of one process race over.
//
// Devices reach the cloud's regions over links with settable latency, jitter and loss; every
// packet is delayed by its region's latency plus its device's, plus a uniform draw of up to
// the device's jitter, and lost with the device's loss chance, each way. One seeded
// RandomGenerator makes every draw, and packets leave an ordered queue by delivery time
// (then by sending order), so a run replays exactly from its seed when the devices are ticked
// in the same order. The cloud (lobbies, sessions, relays) runs inside Advance, at its own
// tick rate.
//
// Time-outs and disconnects are real events: a device whose link is down, or that stops
// ticking, goes silent; the cloud drops it after clientTimeout, and its runners give up on a
// silent cloud after serverTimeout (CloudTimeout). Kick ends a device's connections from the
// cloud's side.
//
// Main thread only, like the engines of the devices.

#include <chrono>
#include <cstdint>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/math/RandomGenerator.hpp"
#include "platform/realtime/runner/Packet.hpp"
#include "platform/realtime/runner/SessionInfo.hpp"
#include "platform/realtime/runner/ShutdownReason.hpp"

namespace Platform::Realtime {

class CloudServer;

struct LinkConditions {
  float latency = 0.0f;  // one-way seconds, added to the region's
  float jitter = 0.0f;   // up to this many seconds more, drawn per packet
  float loss = 0.0f;     // chance 0..1 that a packet is lost, each way
};

struct RegionSettings {
  std::string code;
  float latency = 0.0f;  // one-way seconds from any device to the region's servers
};

struct NetworkSettings {
  int seed = 1;
  int tickRate = 60;            // ticks per second, of the cloud and of every runner
  float clientTimeout = 10.0f;  // the cloud drops a device it has not heard from for this long
  float serverTimeout = 10.0f;  // a runner gives up when the cloud has been silent this long
  std::vector<RegionSettings> regions = {{"eu", 0.010f}, {"us", 0.035f}, {"usw", 0.050f},
                                         {"asia", 0.070f}, {"au", 0.090f}, {"sa", 0.080f}};
  // The back-end's answer to whose session a joining device's token is: the user id, empty
  // when the token proves no session. Without it the cloud knows nobody's user id. Called
  // on the thread that steps the network.
  std::function<std::string(const std::string& sessionToken)> userOfSession;
};

struct NetworkStats {
  std::uint64_t packetsSent = 0;
  std::uint64_t packetsLost = 0;  // by the link's loss chance or a link that is down
  std::uint64_t packetsDelivered = 0;
  std::uint64_t bytesSent = 0;
};

class Network {
 public:
  explicit Network(NetworkSettings settings = {});
  ~Network();
  Network(const Network&) = delete;
  Network& operator=(const Network&) = delete;

  const NetworkSettings& Settings() const noexcept { return m_settings; }

  // --- the simulated world ---------------------------------------------------------------
  DeviceId AddDevice(std::string name, LinkConditions link = {});
  void SetLinkConditions(DeviceId device, LinkConditions link);
  LinkConditions Link(DeviceId device) const;
  // Down: the device's cable is pulled; nothing gets through either way until it is back.
  void SetLinkUp(DeviceId device, bool up);
  bool IsLinkUp(DeviceId device) const;
  // The cloud ends every connection of the device with `reason` (DisconnectedByPluginLogic,
  // Error...): it tells the device once, without waiting, and forgets it.
  void Kick(DeviceId device, ShutdownReason reason);

  // Moves time on: delivers what falls due and runs the cloud's ticks, in time order.
  void Advance(double seconds);
  double Now() const noexcept { return m_now; }
  // The simulated cloud's time of day: a start drawn from the seed, then Now() on from it,
  // so that what a run reads off the clock replays with the run.
  std::chrono::system_clock::time_point UtcNow() const noexcept;
  std::uint32_t TickCount() const noexcept { return m_ticks; }

  bool HasRegion(std::string_view code) const;
  // The region with the lowest latency for the device (the first listed on a tie).
  std::string BestRegion(DeviceId device) const;
  // One-way seconds from the device to the region's servers, without jitter.
  double Latency(DeviceId device, std::string_view region) const;

  // Every session in the cloud, for tests and tools.
  std::vector<SessionInfo> ListSessions() const;
  const NetworkStats& Stats() const noexcept { return m_stats; }

  // --- what transports and the cloud call ---------------------------------------------------
  // A new connection from the device to a region; none for an unknown region.
  std::optional<ConnectionId> Connect(DeviceId device, std::string_view region);
  // The device's end goes away; packets on their way to it are dropped.
  void Close(ConnectionId connection);
  void SendToCloud(ConnectionId connection, const PacketHeader& header, std::span<const std::byte> body);
  void SendToDevice(ConnectionId connection, const PacketHeader& header, std::span<const std::byte> body);
  // The next packet that arrived for the device's end. Swaps bodies with `out`, so a caller
  // that keeps one Packet allocates nothing.
  bool Receive(ConnectionId connection, Packet& out);
  // The cloud's end went away (once both ends have, the connection is forgotten).
  void CloudClosed(ConnectionId connection);

 private:
  struct Device {
    std::string name;
    LinkConditions link;
    bool up = true;
  };
  struct Connection {
    DeviceId device = 0;
    std::string region;
    bool open = true;       // the device's end
    bool cloudOpen = true;  // the cloud's end
    std::vector<Packet> inbox;
    std::size_t inboxHead = 0;
  };
  struct InFlight {
    double at = 0.0;
    std::uint64_t order = 0;
    ConnectionId connection = 0;
    bool toCloud = false;
    Packet packet;
  };

  void Send(ConnectionId connection, bool toCloud, const PacketHeader& header, std::span<const std::byte> body);
  void Deliver(InFlight& flight);
  Bytes TakeBuffer();
  void GiveBack(Bytes&& bytes);
  const RegionSettings* FindRegion(std::string_view code) const;
  double NextTickTime() const;

  NetworkSettings m_settings;
  RandomGenerator m_random;
  double m_now = 0.0;
  std::chrono::system_clock::time_point m_utcStart;
  std::uint32_t m_ticks = 0;  // cloud ticks run
  std::uint64_t m_order = 0;
  std::vector<Device> m_devices;  // DeviceId - 1
  std::map<ConnectionId, Connection> m_connections;
  ConnectionId m_nextConnection = 1;
  std::vector<InFlight> m_inFlight;  // a min-heap by (at, order)
  std::vector<Bytes> m_spare;
  NetworkStats m_stats;
  std::unique_ptr<CloudServer> m_cloud;
};

}  // namespace Platform::Realtime
