#pragma once
// The network under a deterministic road. What a device sends (an HTTP request, a socket
// being opened, a socket message, a socket being closed) waits for its turn, and the turns of
// every device of the road come one at a time, between two frames, device by device, each
// device's in the order it made them: the back-end's threads would otherwise serve two
// devices' messages in whichever order they happen to take them, and a party's members, say,
// would join in another order from run to run. Two devices' traffic made at once on the
// pool's threads goes in the devices' order too. A turn ends once the back-end has dealt with it: an HTTP request once it is
// answered, a socket message once the socket answers the probe sent behind it (a socket's
// messages are served in order). Then every open socket of the road is probed, so whatever
// the turn made the back-end push to any device has come before the next turn goes.
//
// What comes back is held until the road lets it in on the device's main thread, in the
// order of the turns it came in: in one turn, the answer first, then each socket's events
// in the order the sockets were opened. So the same seed gives the same frames whatever the
// network's speed, and simulated time stands still while anything is on the wire. Probes and
// their answers never reach the device.
//
// Once unpaced (at shutdown, when nobody lets anything in any more) what waited goes out,
// and from then on everything passes straight through, as it would without this layer.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/IHttpTransport.hpp"
#include "platform/net/IWebSocketTransport.hpp"

namespace Aerorig {

// Rung from the network's threads whenever something comes back on the transports that
// share it, so the road waits for the answers themselves instead of looking again and again.
class WireBell {
 public:
  // How many times it has rung.
  std::uint64_t Rings() const {
    std::lock_guard lock(m_mutex);
    return m_rings;
  }
  void Ring() {
    {
      std::lock_guard lock(m_mutex);
      ++m_rings;
    }
    m_rang.notify_all();
  }
  // Whether it rang after `seen` rings, by the deadline.
  bool WaitPast(std::uint64_t seen, std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    return m_rang.wait_until(lock, deadline, [&] { return m_rings != seen; });
  }

 private:
  mutable std::mutex m_mutex;
  std::condition_variable m_rang;
  std::uint64_t m_rings = 0;
};

// The turns every device's traffic takes on one road's network: what waits goes device by
// device, in the order the devices joined, and each device's in the order it was taken, from
// any thread.
class WireTurns {
 public:
  // Sends one piece of traffic; told the number of its turn.
  using Traffic = std::function<void(std::uint64_t turn)>;

  explicit WireTurns(std::shared_ptr<WireBell> bell = nullptr)
      : m_bell(bell ? std::move(bell) : std::make_shared<WireBell>()) {}

  // The number of a device that takes turns, in the order they joined.
  int Join();
  // Waits for its turn; unpaced, goes at once.
  void Take(int device, Traffic traffic);
  // Gives the first waiting traffic its turn, on the calling thread; false when none waits.
  bool SendNext();
  bool Waiting() const;
  // The turn going on now: what comes back is told with it.
  std::uint64_t Turn() const noexcept { return m_turn.load(); }
  // What waits goes out now, and from now on traffic goes at once.
  void Unpace();

  WireBell& Bell() const noexcept { return *m_bell; }

 private:
  struct Queued {
    int device = 0;
    std::uint64_t made = 0;  // when it was taken, among all
    Traffic traffic;
  };
  void Send(Traffic& traffic);

  std::shared_ptr<WireBell> m_bell;
  mutable std::mutex m_mutex;
  bool m_paced = true;
  int m_devices = 0;
  std::uint64_t m_made = 0;
  std::vector<Queued> m_waiting;
  std::atomic<std::uint64_t> m_turn{0};
};

class PacedTransport final : public Platform::Net::IHttpTransport,
                             public Platform::Net::IWebSocketTransport,
                             public std::enable_shared_from_this<PacedTransport> {
 public:
  // Without turns, the transport takes turns of its own.
  static std::shared_ptr<PacedTransport> Create(std::shared_ptr<Platform::Net::IHttpTransport> http,
                                                std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets,
                                                std::shared_ptr<WireTurns> turns = nullptr);
  ~PacedTransport() override;

  Platform::Tasks::Task<Platform::Net::HttpResponse> SendAsync(Platform::Net::HttpRequest request,
                                                               Platform::Tasks::CancellationToken token) override;
  Platform::Tasks::Task<std::shared_ptr<Platform::Net::IWebSocket>> ConnectAsync(
      Platform::Net::HttpRequest upgrade, std::shared_ptr<Platform::Net::IWebSocketListener> listener,
      Platform::Tasks::CancellationToken token) override;

  WireTurns& Turns() const noexcept { return *m_turns; }
  // A turn of this transport's has not ended yet, or a probe of its sockets is unanswered.
  bool OnTheWire() const;
  // Probes every open socket: once each has answered, whatever the back-end pushed to them
  // before has come.
  void Drain();
  // HTTP requests whose answer has not reached their caller yet, paced or not.
  int RequestsInFlight() const { return m_requestsInFlight->load(); }
  // Lets in, on the calling (main) thread, whatever has come back; returns how much.
  std::size_t LetIn();
  // From now on what comes back passes straight through; what is held is let in first.
  // The turns are unpaced apart (WireTurns::Unpace), as others may share them.
  void Unpace();

  // Internal: the sockets' wrappers report here.
  struct Socket;
  void Began();
  void Held(std::uint64_t turn, int rank, std::function<void()> delivery, bool endsTurn);
  void Opened(const std::shared_ptr<Socket>& socket, std::shared_ptr<Platform::Net::IWebSocket> raw,
              std::uint64_t turn, std::function<void(std::shared_ptr<Platform::Net::IWebSocket>)> deliver);
  // Sends a probe behind what was just sent on the socket; its answer ends the turn.
  void ProbeBehind(const std::shared_ptr<Socket>& socket);
  // The turn ends once the socket has closed.
  void CloseTurn(const std::shared_ptr<Socket>& socket);
  // A probe's answer goes no further.
  void Arrived(const std::shared_ptr<Socket>& socket, const std::string* text, std::function<void()> delivery);
  void Closed(const std::shared_ptr<Socket>& socket, std::function<void()> delivery);

 private:
  PacedTransport(std::shared_ptr<Platform::Net::IHttpTransport> http,
                 std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets, std::shared_ptr<WireTurns> turns);
  static void Hand(const std::weak_ptr<PacedTransport>& transport, std::uint64_t turn, std::function<void()> delivery);
  // Under the lock: a probe on the socket, whose text is returned; empty when it is closed.
  std::string RegisterProbe(Socket& socket, bool endsTurn);
  void Ring() const { m_turns->Bell().Ring(); }

  // Something that came back, with where it goes in the order the road lets things in.
  struct Delivery {
    std::uint64_t turn = 0;
    int rank = 0;  // 0: an answer; each socket's events: its number, from 1 in opening order
    std::function<void()> deliver;
  };

  std::shared_ptr<Platform::Net::IHttpTransport> m_http;
  std::shared_ptr<Platform::Net::IWebSocketTransport> m_webSockets;
  std::shared_ptr<WireTurns> m_turns;
  int m_device;  // among those taking the turns
  // Shared with the requests' waits, which may end after this layer.
  std::shared_ptr<std::atomic<int>> m_requestsInFlight = std::make_shared<std::atomic<int>>(0);
  mutable std::mutex m_mutex;
  bool m_paced = true;
  int m_turnsOut = 0;      // turns of this transport's that have not ended
  int m_drainsOut = 0;     // drain probes unanswered
  std::vector<Delivery> m_held;  // in the order they came
  std::vector<std::weak_ptr<Socket>> m_sockets;
  int m_socketsOpened = 0;
  std::uint64_t m_probes = 0;
};

}  // namespace Aerorig
