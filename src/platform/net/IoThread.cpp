#include "platform/net/IoThread.hpp"

#include <cstdio>
#include <exception>

#include <boost/asio/post.hpp>

namespace Platform::Net {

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
    m_thread.detach();
  else
    m_thread.join();
}

}  // namespace Platform::Net
