#pragma once
// One thread running an Asio I/O context: where a transport's sockets live, its timers fire
// and its completions are delivered. Stopping joins the thread; work posted after that is
// dropped. Not copyable; stops when destroyed. When the last owner lets go from a handler on
// the thread itself, the context outlives this object until its run returns.

#include <functional>
#include <memory>
#include <thread>

#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/io_context.hpp>

namespace Platform::Net {

class IoThread {
 public:
  IoThread();
  ~IoThread();
  IoThread(const IoThread&) = delete;
  IoThread& operator=(const IoThread&) = delete;

  boost::asio::io_context& Context() noexcept { return *m_context; }
  void Post(std::function<void()> work);
  bool IsCurrent() const noexcept { return std::this_thread::get_id() == m_thread.get_id(); }
  void Stop();

 private:
  std::shared_ptr<boost::asio::io_context> m_context = std::make_shared<boost::asio::io_context>();
  boost::asio::executor_work_guard<boost::asio::io_context::executor_type> m_guard;
  std::thread m_thread;
};

}  // namespace Platform::Net
