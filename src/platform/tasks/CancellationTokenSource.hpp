#pragma once
// The owner side of cancellation. A source is a shared handle, like the C# reference it
// stands for: copies cancel and dispose the same source. Disposing (explicitly, or when
// the last handle goes) makes later Cancel() calls throw ObjectDisposedException and
// releases the registered callbacks, stops a pending CancelAfter and unlinks a linked
// source; tokens already handed out stay valid. Cancel() and Dispose() may race on
// different threads. Keep a handle for as long as the timer or the links should act.

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/tasks/CancellationToken.hpp"

namespace Quillarc::Framework {

class CancellationTokenSource {
 public:
  CancellationTokenSource();
  // Copies share the source; there is no moved-from state.
  CancellationTokenSource(const CancellationTokenSource&) = default;
  CancellationTokenSource& operator=(const CancellationTokenSource&) = default;

  // Runs the token's callbacks on this thread (see CancellationToken::Register); an
  // exception from one propagates after all of them ran. A second call does nothing.
  void Cancel();

  // Cancels after `delay` on the process's timer service (TimerService.hpp), on the thread
  // the timer fires on; a later call replaces the earlier timer, -1 stops it. Other
  // negative delays throw ArgumentOutOfRangeException; after Dispose, ObjectDisposedException.
  void CancelAfter(std::chrono::milliseconds delay);
  void CancelAfter(std::int64_t millisecondsDelay);

  bool IsCancellationRequested() const noexcept;

  // Throws ObjectDisposedException once disposed.
  CancellationToken Token() const;

  // Safe to call more than once and from any thread.
  void Dispose();

  // A new source that is cancelled as soon as any of the tokens is (at once when one already
  // is); cancelling it never touches them. Disposing it unregisters it from them.
  static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
  template <typename... Tokens>
  static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& first,
                                                         const Tokens&... rest) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>{first, rest...});
  }

  friend bool operator==(const CancellationTokenSource& a, const CancellationTokenSource& b) noexcept {
    return a.m_impl == b.m_impl;
  }

  struct Impl;

 private:
  std::shared_ptr<Impl> m_impl;
};

}  // namespace Quillarc::Framework
