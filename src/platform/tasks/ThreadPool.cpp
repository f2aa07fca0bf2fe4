/*
 * Runs queued work on a fixed set of threads that share one queue, one mutex and two condition
 * variables. The first call that needs the pool starts it; a worker then pops an item, runs it
 * with the mutex released and counts it in m_running meanwhile. At exit a static object's
 * destructor drains the queue and joins the workers, after which Queue refuses work.
 */
#include "platform/tasks/ThreadPool.hpp"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/tasks/SynchronizationContext.hpp"

namespace Quillarc::Framework {

namespace {

thread_local bool t_isPoolThread = false;

class Workers {
 public:
  Workers() {
    // hardware_concurrency may return 0 when the number is unknown: 0 or 1 gives 2 threads, 8
    // gives 8.
    std::size_t count = std::max<std::size_t>(2, std::thread::hardware_concurrency());
    m_threads.reserve(count);
    for (std::size_t i = 0; i < count; ++i) m_threads.emplace_back([this] { Loop(); });
  }

  // Runs what is queued, then joins; the object itself stays valid so that late callers
  // are refused instead of touching freed memory.
  void Shutdown() {
    {
      std::lock_guard lock(m_mutex);
      m_stopping = true;
    }
    m_wake.notify_all();
    for (auto& thread : m_threads)
      if (thread.joinable()) thread.join();
    std::lock_guard lock(m_mutex);
    // Queue tests this flag, not m_stopping, so that work queued by draining items is still
    // accepted.
    m_joined = true;
  }

  bool Queue(std::function<void()> work) {
    {
      std::lock_guard lock(m_mutex);
      if (m_joined) {
        std::fputs("thread pool: work queued after shutdown was not run\n", stderr);
        return false;
      }
      m_queue.push_back(std::move(work));
    }
    m_wake.notify_one();
    return true;
  }

  std::size_t Count() const { return m_threads.size(); }

  bool WaitIdle(std::chrono::steady_clock::time_point deadline) {
    std::unique_lock lock(m_mutex);
    // An item being run has already left the queue, so both conditions are needed.
    return m_idle.wait_until(lock, deadline, [&] { return m_queue.empty() && m_running == 0; });
  }

 private:
  void Loop() {
    t_isPoolThread = true;
    std::unique_lock lock(m_mutex);
    for (;;) {
      m_wake.wait(lock, [&] { return m_stopping || !m_queue.empty(); });
      if (m_queue.empty()) return;  // stopping and drained
      std::function<void()> work = std::move(m_queue.front());
      m_queue.pop_front();
      ++m_running;
      lock.unlock();
      Run(work);
      // Destroys the captures before relocking, since their destructors may queue work, and while
      // the item still counts as running for WaitIdle.
      work = nullptr;
      lock.lock();
      if (--m_running == 0 && m_queue.empty()) m_idle.notify_all();
    }
  }

  static void Run(std::function<void()>& work) {
    try {
      work();
    } catch (const std::exception& e) {
      std::fprintf(stderr, "thread pool: unhandled exception in work item: %s\n", e.what());
    } catch (...) {
      std::fputs("thread pool: unhandled exception in work item\n", stderr);
    }
    // A work item that installed a context must not hand it to the next one.
    Platform::SynchronizationContext::SetCurrent(nullptr);
  }

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::size_t m_running = 0;
  std::deque<std::function<void()>> m_queue;
  std::vector<std::thread> m_threads;
  bool m_stopping = false;
  bool m_joined = false;
};

Workers& Instance() {
  // Allocated and not deleted, so that the object outlives the Joiner, whose destructor runs at
  // process exit.
  static Workers* workers = new Workers();
  static struct Joiner {
    ~Joiner() { workers->Shutdown(); }
  } joiner;
  return *workers;
}

}  // namespace

bool ThreadPool::QueueUserWorkItem(std::function<void()> work) {
  // Calling an empty std::function would throw on the worker.
  if (!work) return false;
  return Instance().Queue(std::move(work));
}

std::size_t ThreadPool::ThreadCount() { return Instance().Count(); }

bool ThreadPool::WaitIdle(std::chrono::steady_clock::time_point deadline) {
  if (t_isPoolThread) throw std::logic_error("a pool thread cannot wait for the pool to be idle");
  return Instance().WaitIdle(deadline);
}

bool ThreadPool::IsPoolThread() noexcept { return t_isPoolThread; }

}  // namespace Quillarc::Framework
