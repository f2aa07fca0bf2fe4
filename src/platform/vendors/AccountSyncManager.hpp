#pragma once
// The maker's account-sync helper, which shares the device account store's changes with the
// maker's other apps on the device. This build has one app, so pushing and pulling reach no
// one; the helper counts what it was asked, for tests.

#include <atomic>
#include <optional>
#include <string>

namespace Platform {

class AccountSyncManager {
 public:
  // The package name of the app that makes the changes.
  static std::string ApplicationPackageName();

  // Pushes the account store's changes to the other apps.
  void RunSyncPushOnly() { m_pushes.fetch_add(1, std::memory_order_relaxed); }
  // Pulls the other apps' changes for the back-end environment named.
  void RunSyncFromResume(const std::optional<std::string>& serverKey) {
    m_pulls.fetch_add(1, std::memory_order_relaxed);
  }

  int pushCount() const noexcept { return m_pushes.load(std::memory_order_relaxed); }
  int pullCount() const noexcept { return m_pulls.load(std::memory_order_relaxed); }

 private:
  std::atomic<int> m_pushes{0};
  std::atomic<int> m_pulls{0};
};

}  // namespace Platform
