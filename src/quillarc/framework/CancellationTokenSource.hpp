#pragma once
// The owner side of cancellation. A source is a shared handle, like the C# reference it
// stands for: copies cancel and dispose the same source. Disposing (explicitly, or when
// the last handle goes) makes later Cancel() calls throw ObjectDisposedException and
// releases the registered callbacks; tokens already handed out stay valid. Cancel() and
// Dispose() may race on different threads.

#include <memory>

#include "quillarc/framework/CancellationToken.hpp"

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

  bool IsCancellationRequested() const noexcept;

  // Throws ObjectDisposedException once disposed.
  CancellationToken Token() const;

  // Safe to call more than once and from any thread.
  void Dispose();

  friend bool operator==(const CancellationTokenSource& a, const CancellationTokenSource& b) noexcept {
    return a.m_impl == b.m_impl;
  }

  struct Impl;

 private:
  std::shared_ptr<Impl> m_impl;
};

}  // namespace Quillarc::Framework
