#pragma once
// A cancellation token: a small value that watches one cancellation source. The default
// token (`None()`) can never be cancelled. Tokens share their source's state, so they stay
// valid after the source was disposed or destroyed.

#include <cstdint>
#include <functional>
#include <memory>

namespace Quillarc::Framework {

namespace Detail {
class CancellationState;
}

// Unregisters its callback on Dispose() or destruction. Move-only. Disposing waits for the
// callback when it is running on another thread at that moment, so state the callback
// uses can be freed right after; from inside the callback itself it does not wait.
class CancellationTokenRegistration {
 public:
  CancellationTokenRegistration() = default;
  CancellationTokenRegistration(std::weak_ptr<Detail::CancellationState> state, std::uint64_t id) noexcept;
  CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
  CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
  CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
  CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
  ~CancellationTokenRegistration();

  void Dispose();

 private:
  std::weak_ptr<Detail::CancellationState> m_state;
  std::uint64_t m_id = 0;
};

class CancellationToken {
 public:
  CancellationToken() = default;
  explicit CancellationToken(std::shared_ptr<Detail::CancellationState> state) noexcept;

  static CancellationToken None() { return {}; }

  bool IsCancellationRequested() const noexcept;
  bool CanBeCanceled() const noexcept { return m_state != nullptr; }

  // Throws OperationCanceledException carrying this token once cancellation was requested.
  void ThrowIfCancellationRequested() const;

  // Callbacks run on the thread that cancels, newest registration first. On a token that is
  // already cancelled the callback runs at once, here, and the registration is empty. On a
  // token that can never be cancelled nothing is stored. Keep the registration: dropping it
  // unregisters the callback.
  [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;

  friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
    return a.m_state == b.m_state;
  }

 private:
  std::shared_ptr<Detail::CancellationState> m_state;
};

}  // namespace Quillarc::Framework
