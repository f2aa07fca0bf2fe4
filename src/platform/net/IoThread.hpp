#pragma once
// One thread running an Asio I/O context: where a transport's sockets live, its timers fire
// and its completions are delivered. Stopping joins the thread; work posted after that is
// dropped. Destroyed from a handler on its own thread (the last owner of a transport let go
// there), it stops and lets the thread finish that handler on a context that still lives; the
// thread is joined later, never left running.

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

  boost::asio::io_context& Context() noexcept { return m_state->context; }
  void Post(std::function<void()> work);
  bool IsCurrent() const noexcept { return std::this_thread::get_id() == m_thread.get_id(); }
  void Stop();

 private:
  struct State {
    boost::asio::io_context context;
    boost::asio::executor_work_guard<boost::asio::io_context::executor_type> guard{context.get_executor()};
  };
  std::shared_ptr<State> m_state = std::make_shared<State>();
  std::thread m_thread;
};

}  // namespace Platform::Net
