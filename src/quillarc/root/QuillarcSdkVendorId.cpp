// The root's vendor-id query and clipboard. The vendor id identifies the device across the
// maker's apps, so it never goes into a log line.

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/CrashReporter.hpp"
#include "platform/vendors/Clipboard.hpp"
#include "platform/vendors/FirebaseUtils.hpp"
#include "quillarc/root/AndroidPluginQLIDCallback.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/services/analytics/IAnalyticsSystem.hpp"

namespace Quillarc {

namespace {

constexpr float kFirstVendorIdRetry = 1.0f;
constexpr float kLastVendorIdRetry = 30.0f;

}  // namespace

void QuillarcSdk::GetQLID() {
  auto callback = std::make_shared<AndroidPluginQLIDCallback>();
  // A first query that cannot start is asked again as a failed one is: without it the root
  // would never be ready.
  try {
    Platform::FirebaseUtils::getQLID(callback);
  } catch (const std::exception& error) {
    Platform::Console::LogError(std::string("The vendor id query could not start: ") + error.what());
    callback.reset();
  }
  StartCoroutine(WaitForConditionQLID(std::move(callback)));
}

Platform::Routine QuillarcSdk::WaitForConditionQLID(std::shared_ptr<AndroidPluginQLIDCallback> callback) {
  // Without a usable id the root never becomes ready, so a failed query is asked again, at
  // growing intervals, until one answers.
  for (float retryIn = kFirstVendorIdRetry;; retryIn = std::min(retryIn * 2.0f, kLastVendorIdRetry)) {
    while (callback && !callback->IsConditionMet()) co_await Platform::WaitForNextFrame{};
    if (callback) {
      const bool answered = callback->GetLastError().empty();
      Platform::Console::Log(std::string("wait for condition qlid: ") + (answered ? "answered" : "failed"));
      SetVendorId(answered ? std::optional<std::string>(callback->GetSuccessResult()) : std::nullopt);
      try {
        m_vendorIdScope = Platform::FirebaseUtils::getVendorIdScope();
      } catch (const std::exception& error) {
        Platform::Console::LogError(std::string("The vendor id scope could not be read: ") + error.what());
        m_vendorIdScope = 0;
      }
      m_isInitVendorId = m_vendorIdScope >= 1 && m_vendorId && !m_vendorId->empty();
      Platform::Console::Log("New vendor id scope: " + std::to_string(m_vendorIdScope) + " is init " +
                             (m_isInitVendorId ? "True" : "False"));
      if (m_isInitVendorId) co_return;
    }
    Platform::Console::Log("The vendor id is not usable yet; asking again in " + std::to_string(static_cast<int>(retryIn)) +
                           " s");
    co_await Platform::WaitForSecondsRealtime{retryIn};
    callback = std::make_shared<AndroidPluginQLIDCallback>();
    try {
      Platform::FirebaseUtils::getQLID(callback);
    } catch (const std::exception& error) {
      Platform::Console::LogError(std::string("The vendor id query could not start: ") + error.what());
      callback.reset();
    }
  }
}

void QuillarcSdk::SetVendorId(std::optional<std::string> result) {
  m_vendorId = std::move(result);
  const std::string id = m_vendorId.value_or(std::string());
  if (auto analytics = std::dynamic_pointer_cast<Framework::Systems::Analytics::IAnalyticsSystem>(_analyticsSystem))
    analytics->SetVendorId(id);
  Platform::CrashReporter::SetUserId(id);
  m_isInitVendorId = m_vendorIdScope >= 2 && !id.empty();
}

void QuillarcSdk::CopyToClipboardAndroid(const std::string& text) { Platform::Clipboard::SetText(text, "text"); }

}  // namespace Quillarc
