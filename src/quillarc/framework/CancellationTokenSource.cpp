/*
 * Splits a source into an Impl, which its handles share, and a state, which the tokens hold as
 * well. Cancelling goes through the state, and disposing closes it.
 */
#include "quillarc/framework/CancellationTokenSource.hpp"

#include <atomic>
#include <utility>

#include "quillarc/framework/CancellationState.hpp"
#include "quillarc/framework/Exceptions.hpp"

namespace Quillarc::Framework {

struct CancellationTokenSource::Impl {
  std::shared_ptr<Detail::CancellationState> state = std::make_shared<Detail::CancellationState>();
  std::atomic<bool> disposed{false};

  ~Impl() { Dispose(); }

  void Dispose() {
    // The exchange lets just one caller reach Close, however many threads dispose at once.
    if (disposed.exchange(true, std::memory_order_acq_rel)) return;
    state->Close();
  }
};

CancellationTokenSource::CancellationTokenSource() : m_impl(std::make_shared<Impl>()) {}

void CancellationTokenSource::Cancel() {
  if (m_impl->disposed.load(std::memory_order_acquire))
    throw ObjectDisposedException("CancellationTokenSource");
  m_impl->state->Cancel();
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
  // Still answers after disposal, where Token and Cancel throw.
  return m_impl->state->IsCancellationRequested();
}

CancellationToken CancellationTokenSource::Token() const {
  if (m_impl->disposed.load(std::memory_order_acquire))
    throw ObjectDisposedException("CancellationTokenSource");
  // The token gets the state and not Impl, so a token left over does not hold off the disposal.
  return CancellationToken(m_impl->state);
}

void CancellationTokenSource::Dispose() { m_impl->Dispose(); }

}  // namespace Quillarc::Framework
