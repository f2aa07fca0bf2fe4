#pragma once
// The proxy the Android side answers a vendor-id (or e-mail verification) query through,
// possibly on a platform thread. The result is written before the flag that publishes it,
// and the main thread reads the flag first.

#include <atomic>
#include <string>

#include "platform/vendors/FirebaseUtils.hpp"

namespace Quillarc {

class AndroidPluginQLIDCallback final : public Platform::IPluginCallback {
 public:
  void onSuccess(const std::string& result) override;
  void onError(const std::string& errorMessage) override;

  bool IsConditionMet() const noexcept { return m_callbackConditionMet.load(std::memory_order_acquire); }
  // Read only once IsConditionMet() is true.
  const std::string& GetSuccessResult() const noexcept { return m_successResult; }
  const std::string& GetLastError() const noexcept { return m_lastError; }

 private:
  std::atomic<bool> m_callbackConditionMet{false};
  std::string m_lastError;
  std::string m_successResult;
};

}  // namespace Quillarc
