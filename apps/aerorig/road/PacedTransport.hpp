#pragma once
// The network under a deterministic road: the services' HTTP requests and sockets go out
// at once, but what comes back is held until the road lets it in on the main thread, between
// two frames. The road waits on the wall clock while anything is still on the wire, without
// moving simulated time on, so the same seed gives the same frames whatever the network's
// speed: answers are let in in the order their requests went out, then the sockets' events in
// the order they came. A socket message that asks for an answer (it carries a "cid") counts
// as on the wire until the message with the same "cid" is back.
//
// A device's HTTP requests reach the back-end one at a time, in the order they went out: two
// in flight together (a post marked read while the list is fetched) would be served in
// whichever order the server's threads take them, and the list would differ from run to run.
//
// Once unpaced (at shutdown, when nobody lets anything in any more) answers pass straight
// through on the transport's thread, as they would without this layer, and requests go out
// at once.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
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

class PacedTransport final : public Platform::Net::IHttpTransport,
                             public Platform::Net::IWebSocketTransport,
                             public std::enable_shared_from_this<PacedTransport> {
 public:
  static std::shared_ptr<PacedTransport> Create(std::shared_ptr<Platform::Net::IHttpTransport> http,
                                                std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets,
                                                std::shared_ptr<WireBell> bell = nullptr);

  Platform::Tasks::Task<Platform::Net::HttpResponse> SendAsync(Platform::Net::HttpRequest request,
                                                               Platform::Tasks::CancellationToken token) override;
  Platform::Tasks::Task<std::shared_ptr<Platform::Net::IWebSocket>> ConnectAsync(
      Platform::Net::HttpRequest upgrade, std::shared_ptr<Platform::Net::IWebSocketListener> listener,
      Platform::Tasks::CancellationToken token) override;

  // Something went out whose answer has not been let in yet.
  bool OnTheWire() const;
  // HTTP requests whose answer has not reached their caller yet, paced or not.
  int RequestsInFlight() const { return m_requestsInFlight->load(); }
  // Lets in, on the calling (main) thread, what has come back; returns how much.
  std::size_t LetIn();
  // From now on answers pass straight through; what is held is let in first.
  void Unpace();

  // Internal: the socket wrapper reports its traffic here.
  void Sent(const std::string& text);
  void Arrived(std::function<void()> delivery, const std::string* text);
  void Closed();

 private:
  PacedTransport(std::shared_ptr<Platform::Net::IHttpTransport> http,
                 std::shared_ptr<Platform::Net::IWebSocketTransport> webSockets, std::shared_ptr<WireBell> bell);
 public:
  ~PacedTransport() override;

 private:
  void Ring() const {
    if (m_bell) m_bell->Ring();
  }

  // One request's answer: delivered once it has come and is let in.
  struct Answer {
    bool came = false;
    std::function<void()> deliver;
  };
  std::shared_ptr<Answer> Expect();
  // Sends now, or once every request before it has been answered.
  void Send(std::function<void()> send);
  // The request on its way to the back-end was answered: the next one may go.
  void Answered();
  void Came(const std::shared_ptr<Answer>& answer, std::function<void()> deliver);
  static void Hand(const std::weak_ptr<PacedTransport>& transport, const std::shared_ptr<Answer>& answer,
                   std::function<void()> deliver);

  std::shared_ptr<Platform::Net::IHttpTransport> m_http;
  std::shared_ptr<Platform::Net::IWebSocketTransport> m_webSockets;
  std::shared_ptr<WireBell> m_bell;
  // Shared with the requests' waits, which may end after this layer.
  std::shared_ptr<std::atomic<int>> m_requestsInFlight = std::make_shared<std::atomic<int>>(0);
  mutable std::mutex m_mutex;
  bool m_paced = true;
  std::vector<std::shared_ptr<Answer>> m_answers;      // in the order the requests went out
  std::vector<std::function<void()>> m_socketEvents;  // in the order they came
  std::set<std::string> m_awaitedCids;
  bool m_sending = false;                   // a request is with the back-end
  std::deque<std::function<void()>> m_sends;  // waiting for it, in order
};

}  // namespace Aerorig
