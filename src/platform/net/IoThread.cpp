#include "platform/net/IoThread.hpp"

#include <condition_variable>
#include <cstdio>
#include <exception>
#include <mutex>
#include <vector>

#include <boost/asio/post.hpp>

namespace Platform::Net {

namespace {

// Threads stopped from their own handler cannot join themselves. A detached one may still be
// finishing when the program ends, and a thread that never ends never frees its thread-local
// state (the TLS library's, for one). So one thread of its own joins them as they finish, and
// the rest at exit.
class Reaper {
 public:
  // Never destroyed: a thread let go while the program ends may still hand itself in. The
  // joiner is stopped, and the last threads joined, when statics go.
  static Reaper& Instance() {
    static Reaper* reaper = new Reaper;
    static struct AtExit {
      ~AtExit() { reaper->Stop(); }
    } atExit;
    return *reaper;
  }

  void Add(std::thread thread) {
    std::unique_lock lock(m_mutex);
    if (m_stopped) {
      // The program is ending and nobody is left to join it.
      thread.detach();
      return;
    }
    m_threads.push_back(std::move(thread));
    lock.unlock();
    m_wake.notify_one();
  }

 private:
  Reaper() : m_joiner([this] { Run(); }) {}

  void Stop() {
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_one();
    m_joiner.join();
  }

  void Run() {
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [this] { return m_stopping || !m_threads.empty(); });
      std::vector<std::thread> finishing;
      finishing.swap(m_threads);
      lock.unlock();
      for (auto& thread : finishing) thread.join();
      lock.lock();
      if (m_stopping && m_threads.empty()) {
        m_stopped = true;
        return;
      }
    }
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::vector<std::thread> m_threads;
  bool m_stopping = false;
  bool m_stopped = false;
  std::thread m_joiner;
};

}  // namespace

IoThread::IoThread() {
  // Made before any thread can be handed to it, so it outlives them all.
  Reaper::Instance();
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
    Reaper::Instance().Add(std::move(m_thread));
  else
    m_thread.join();
}

}  // namespace Platform::Net
