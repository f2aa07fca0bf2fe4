/*
 * Gives callers the watching side of a shared cancellation state. A token holds the state strongly
 * and answers from it, while the registration it hands out holds the state weakly with a callback
 * id, and passes that id to Unregister when disposed, overwritten or destroyed.
 */
#include "platform/tasks/CancellationToken.hpp"

#include <utility>

#include "platform/tasks/CancellationState.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Framework {

CancellationTokenRegistration::CancellationTokenRegistration(std::weak_ptr<Detail::CancellationState> state,
                                                             std::uint64_t id) noexcept
    : m_state(std::move(state)), m_id(id) {}

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : m_state(std::move(other.m_state)), m_id(std::exchange(other.m_id, 0)) {}

CancellationTokenRegistration& CancellationTokenRegistration::operator=(
    CancellationTokenRegistration&& other) noexcept {
  if (this != &other) {
    // Drops the callback held so far before taking over the other; otherwise its id would be lost
    // and it would stay registered.
    Dispose();
    m_state = std::move(other.m_state);
    m_id = std::exchange(other.m_id, 0);
  }
  return *this;
}

CancellationTokenRegistration::~CancellationTokenRegistration() { Dispose(); }

// Empties the members first, so a second call does nothing. A state that no longer exists has no
// callback left to remove.
void CancellationTokenRegistration::Dispose() {
  std::uint64_t id = std::exchange(m_id, 0);
  auto state = std::exchange(m_state, {}).lock();
  if (state && id != 0) state->Unregister(id);
}

CancellationToken::CancellationToken(std::shared_ptr<Detail::CancellationState> state) noexcept
    : m_state(std::move(state)) {}

bool CancellationToken::IsCancellationRequested() const noexcept {
  return m_state && m_state->IsCancellationRequested();
}

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException(*this);
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
  if (!m_state || !callback) return {};
  std::uint64_t id = m_state->Register(std::move(callback));
  // Zero means the callback already ran or the state was closed, so there is nothing to unregister
  // later.
  if (id == 0) return {};
  return CancellationTokenRegistration(m_state, id);
}

}  // namespace Quillarc::Framework
