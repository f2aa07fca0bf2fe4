#include "platform/net/IoThread.hpp"

#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

#include <boost/asio/post.hpp>

namespace Platform::Net {

namespace {

// Threads let go from their own handler. Each is joined by the next one let go, and the last at
// exit, so none is still running (and holding per-thread library state) when the process ends.
class Orphans {
 public:
  void Adopt(std::thread thread) {
    std::vector<std::thread> earlier;
    {
      std::lock_guard lock(m_mutex);
      earlier.swap(m_threads);
      m_threads.push_back(std::move(thread));
    }
    for (auto& t : earlier) t.join();
  }
  ~Orphans() {
    for (auto& t : m_threads) t.join();
  }

 private:
  std::mutex m_mutex;
  std::vector<std::thread> m_threads;
};

Orphans& TheOrphans() {
  static Orphans orphans;
  return orphans;
}

}  // namespace

IoThread::IoThread() {
  m_thread = std::thread([state = m_state] {
    for (;;) {
      try {
        state->context.run();
        return;
      } catch (const std::exception& e) {
        // A handler's fault must not take the transport's thread down with it.
        std::fprintf(stderr, "[Net] I/O handler failed: %s\n", e.what());
      }
    }
  });
}

IoThread::~IoThread() { Stop(); }

void IoThread::Post(std::function<void()> work) { boost::asio::post(m_state->context, std::move(work)); }

void IoThread::Stop() {
  if (!m_thread.joinable()) return;
  m_state->guard.reset();
  m_state->context.stop();
  if (IsCurrent())
    TheOrphans().Adopt(std::move(m_thread));
  else
    m_thread.join();
}

}  // namespace Platform::Net
