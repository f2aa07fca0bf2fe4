/*
 * Simulates the links between devices and cloud as a queue of timed events. A send draws the
 * packet's loss and delay at once and puts a copy on a heap ordered by arrival; Advance then takes
 * arrivals and cloud ticks in time order, handing packets to the cloud or to a connection's inbox,
 * which Receive empties. A connection's entry lives until both ends have closed, and packet bodies
 * circulate through a pool of spare buffers.
 */
#include "platform/realtime/simulation/Network.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/realtime/simulation/CloudServer.hpp"

namespace Platform::Realtime {

namespace {
// The queue's heap keeps the earliest delivery on top; sending order breaks ties.
bool Later(const auto& a, const auto& b) {
  if (a.at != b.at) return a.at > b.at;
  return a.order > b.order;
}
}  // namespace

Network::Network(NetworkSettings settings)
    : m_settings(std::move(settings)), m_random(m_settings.seed), m_cloud(std::make_unique<CloudServer>(*this)) {
  // At a rate of zero the next tick would lie at infinity and never come; at a negative one it
  // would always lie in the past and Advance would not end.
  if (m_settings.tickRate <= 0) m_settings.tickRate = 60;
  // A second of some day of 2026, from a generator of its own so that the packets' draws
  // stay as they were.
  constexpr std::int64_t kFirstOf2026 = 1767225600;
  RandomGenerator clock(m_settings.seed);
  const std::int64_t second = clock.Range(0, 365 * 86400);
  m_utcStart = std::chrono::system_clock::time_point(std::chrono::seconds(kFirstOf2026 + second));
}

std::chrono::system_clock::time_point Network::UtcNow() const noexcept {
  return m_utcStart + std::chrono::duration_cast<std::chrono::system_clock::duration>(
                          std::chrono::duration<double>(m_now));
}

// Defaulted here, where CloudServer is a complete type, as the unique_ptr needs to delete it.
Network::~Network() = default;

DeviceId Network::AddDevice(std::string name, LinkConditions link) {
  m_devices.push_back(Device{std::move(name), link, true});
  // The size after the push is the id, so the first device gets 1 and 0 never names one.
  return static_cast<DeviceId>(m_devices.size());
}

void Network::SetLinkConditions(DeviceId device, LinkConditions link) {
  if (device >= 1 && device <= m_devices.size()) m_devices[device - 1].link = link;
}

LinkConditions Network::Link(DeviceId device) const {
  return device >= 1 && device <= m_devices.size() ? m_devices[device - 1].link : LinkConditions{};
}

void Network::SetLinkUp(DeviceId device, bool up) {
  if (device >= 1 && device <= m_devices.size()) m_devices[device - 1].up = up;
}

bool Network::IsLinkUp(DeviceId device) const {
  return device >= 1 && device <= m_devices.size() && m_devices[device - 1].up;
}

void Network::Kick(DeviceId device, ShutdownReason reason) { m_cloud->Kick(device, reason); }

// Computed from the tick count, not summed, so no error builds up: at 60 per second the 60th tick
// falls at exactly 1.0.
double Network::NextTickTime() const { return static_cast<double>(m_ticks + 1) / m_settings.tickRate; }

void Network::Advance(double seconds) {
  // Written as a negation so that NaN is turned away along with zero and negative times.
  if (!(seconds > 0.0)) return;
  const double target = m_now + seconds;
  for (;;) {
    const double nextPacket = m_inFlight.empty() ? std::numeric_limits<double>::infinity() : m_inFlight.front().at;
    const double nextTick = NextTickTime();
    if (std::min(nextPacket, nextTick) > target) break;
    // On a tie the packet goes first, so a cloud tick sees what arrived at that very moment.
    if (nextPacket <= nextTick) {
      std::pop_heap(m_inFlight.begin(), m_inFlight.end(), Later<InFlight, InFlight>);
      // Moved off the heap before delivery, because a send made while the packet is handled pushes
      // into m_inFlight and may reallocate it.
      InFlight flight = std::move(m_inFlight.back());
      m_inFlight.pop_back();
      // The clock moves before the event runs, so replies sent during it are timed from the
      // arrival and not from the end of the step.
      m_now = std::max(m_now, flight.at);
      Deliver(flight);
    } else {
      m_now = std::max(m_now, nextTick);
      ++m_ticks;
      m_cloud->Tick();
    }
  }
  m_now = target;
}

bool Network::HasRegion(std::string_view code) const { return FindRegion(code) != nullptr; }

const RegionSettings* Network::FindRegion(std::string_view code) const {
  for (const RegionSettings& region : m_settings.regions)
    if (region.code == code) return &region;
  return nullptr;
}

std::string Network::BestRegion(DeviceId device) const {
  const RegionSettings* best = nullptr;
  for (const RegionSettings& region : m_settings.regions)
    if (!best || region.latency < best->latency) best = &region;
  (void)device;  // every device sees the regions at the same distance, plus its own link
  return best ? best->code : std::string();
}

double Network::Latency(DeviceId device, std::string_view region) const {
  const RegionSettings* r = FindRegion(region);
  return (r ? r->latency : 0.0) + Link(device).latency;
}

std::vector<SessionInfo> Network::ListSessions() const { return m_cloud->ListSessions(); }

std::optional<ConnectionId> Network::Connect(DeviceId device, std::string_view region) {
  if (device < 1 || device > m_devices.size() || !FindRegion(region)) return std::nullopt;
  const ConnectionId id = m_nextConnection++;
  Connection& connection = m_connections[id];
  connection.device = device;
  connection.region = std::string(region);
  // The entry is filled in before the cloud hears of it, so a lookup of this id during Open
  // succeeds.
  m_cloud->Open(id, device, connection.region);
  return id;
}

void Network::Close(ConnectionId id) {
  auto it = m_connections.find(id);
  if (it == m_connections.end()) return;
  Connection& connection = it->second;
  connection.open = false;
  // Bodies before inboxHead were already swapped out by Receive; only the unread ones go back to
  // the pool.
  for (std::size_t i = connection.inboxHead; i < connection.inbox.size(); ++i)
    GiveBack(std::move(connection.inbox[i].body));
  connection.inbox.clear();
  connection.inboxHead = 0;
  // While the cloud's end is open the entry stays, so packets the device sent before closing can
  // still be delivered; CloudClosed then erases it.
  if (!connection.cloudOpen) m_connections.erase(it);
}

void Network::CloudClosed(ConnectionId id) {
  auto it = m_connections.find(id);
  if (it == m_connections.end()) return;
  it->second.cloudOpen = false;
  if (!it->second.open) m_connections.erase(it);
}

void Network::SendToCloud(ConnectionId id, const PacketHeader& header, std::span<const std::byte> body) {
  auto it = m_connections.find(id);
  if (it == m_connections.end() || !it->second.open) return;
  Send(id, true, header, body);
}

void Network::SendToDevice(ConnectionId id, const PacketHeader& header, std::span<const std::byte> body) {
  Send(id, false, header, body);
}

void Network::Send(ConnectionId id, bool toCloud, const PacketHeader& header, std::span<const std::byte> body) {
  auto it = m_connections.find(id);
  if (it == m_connections.end()) return;
  const Connection& connection = it->second;
  const RegionSettings* region = FindRegion(connection.region);
  const Device& device = m_devices[connection.device - 1];

  ++m_stats.packetsSent;
  m_stats.bytesSent += body.size() + sizeof(PacketHeader);
  // Both draws always, so the stream does not depend on what a draw decided.
  const float lossDraw = m_random.value();
  const float jitterDraw = m_random.value();
  // Lost packets still count as sent. The separate test for full loss holds whatever the draw was.
  if (!device.up || device.link.loss >= 1.0f || lossDraw < device.link.loss) {
    ++m_stats.packetsLost;
    return;
  }
  // With 0.010 for the region, 0.020 for the device and jitter 0.010 at a draw of 0.5, the delay
  // is 0.035 s. A smaller draw can let a later packet overtake an earlier one.
  const double delay = std::max(0.0, static_cast<double>(region ? region->latency : 0.0f) + device.link.latency +
                                         static_cast<double>(std::max(device.link.jitter, 0.0f)) * jitterDraw);
  InFlight flight;
  flight.at = m_now + delay;
  flight.order = m_order++;
  flight.connection = id;
  flight.toCloud = toCloud;
  flight.packet.header = header;
  flight.packet.body = TakeBuffer();
  // The body is copied, so the caller may reuse its buffer as soon as the send returns.
  flight.packet.body.assign(body.begin(), body.end());
  m_inFlight.push_back(std::move(flight));
  std::push_heap(m_inFlight.begin(), m_inFlight.end(), Later<InFlight, InFlight>);
}

void Network::Deliver(InFlight& flight) {
  auto it = m_connections.find(flight.connection);
  if (it == m_connections.end()) {
    GiveBack(std::move(flight.packet.body));
    return;
  }
  Connection& connection = it->second;
  // Only the link's state at sending and at arrival counts: a drop and recovery in between loses
  // nothing.
  if (!m_devices[connection.device - 1].up) {  // pulled while the packet was on its way
    ++m_stats.packetsLost;
    GiveBack(std::move(flight.packet.body));
    return;
  }
  ++m_stats.packetsDelivered;
  if (flight.toCloud) {
    m_cloud->Receive(flight.connection, flight.packet);
    // The buffer is reclaimed once the cloud's Receive returns, so no view into the body may
    // outlive that call.
    GiveBack(std::move(flight.packet.body));
  } else if (connection.open) {
    connection.inbox.push_back(std::move(flight.packet));
  } else {
    GiveBack(std::move(flight.packet.body));
  }
}

bool Network::Receive(ConnectionId id, Packet& out) {
  auto it = m_connections.find(id);
  if (it == m_connections.end()) return false;
  Connection& connection = it->second;
  if (connection.inboxHead >= connection.inbox.size()) return false;
  // Reading advances an index instead of erasing the front; after three packets it stands at 3 and
  // both inbox and index are reset.
  Packet& next = connection.inbox[connection.inboxHead++];
  out.header = next.header;
  std::swap(out.body, next.body);
  GiveBack(std::move(next.body));  // the caller's old buffer goes back to the pool
  if (connection.inboxHead == connection.inbox.size()) {
    connection.inbox.clear();
    connection.inboxHead = 0;
  }
  return true;
}

Bytes Network::TakeBuffer() {
  if (m_spare.empty()) return {};
  Bytes bytes = std::move(m_spare.back());
  m_spare.pop_back();
  bytes.clear();
  return bytes;
}

void Network::GiveBack(Bytes&& bytes) {
  // The cap bounds the memory held after a burst; a buffer that is not taken stays with its owner
  // and is freed there.
  if (bytes.capacity() > 0 && m_spare.size() < 1024) m_spare.push_back(std::move(bytes));
}

}  // namespace Platform::Realtime
