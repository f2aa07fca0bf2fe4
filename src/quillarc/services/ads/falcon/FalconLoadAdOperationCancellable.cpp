/*
 * Loads an ad's page into its web view and turns the page's events into one result. The handlers
 * settle a shared completion, the frame-by-frame wait ends on it, and the handlers are removed
 * before the outcome is read.
 */
#include "quillarc/services/ads/falcon/FalconLoadAdOperationCancellable.hpp"

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/services/ads/falcon/FalconAdView.hpp"

namespace Quillarc::Framework::Services::Ads {

using Systems::Ads::AdsOperationResultError;

FalconLoadAdOperationCancellable::FalconLoadAdOperationCancellable(std::shared_ptr<Systems::Ads::IAdView> view,
                                                                   std::shared_ptr<const FalconAdsConfig> config,
                                                                   UnixClock clock)
    : LoadAdOperationCancellable(std::move(view), std::move(clock)), m_config(std::move(config)) {}

Task<FalconLoadAdOperationCancellable::ResultPtr> FalconLoadAdOperationCancellable::ExecuteAsync() {
  std::shared_ptr<FalconAdView> view = std::dynamic_pointer_cast<FalconAdView>(AdView());
  // A null view fails the cast as well, so both cases end in an Error result without touching the
  // network.
  if (!view)
    co_return std::make_shared<const LoadAdResult>(AdsOperationResultError::Error, "Provided IAdView object is not a FalconAdView");
  // Kept as a Ref because the web view may be destroyed while the load waits.
  Platform::Ref<Platform::WebView> webView = view->WebView();
  if (!webView.Get())
    co_return std::make_shared<const LoadAdResult>(AdsOperationResultError::Error, "Failed to load ad. The ad has no web view");
  Completion completion;
  std::shared_ptr<Systems::Ads::IAdView> loaded = view;
  // Both handlers are hooked before Load, so an early event is not missed. The first to settle
  // wins; status 404, for instance, fails the load with "status code: 404".
  const auto finished = webView->OnPageFinished.Add([completion, loaded](int status, const std::string&) mutable {
    if (status == 200)
      completion.TrySetResult(loaded);
    else
      completion.TrySetException(std::make_exception_ptr(Exception("Failed to load ad, status code: " + std::to_string(status))));
  });
  const auto failed = webView->OnLoadingErrorReceived.Add([completion](int code, const std::string& message) mutable {
    completion.TrySetException(std::make_exception_ptr(
        Exception("Failed to load ad. Error Code=" + std::to_string(code) + ", Message: " + message)));
  });
  // Read before Load, so time spent starting the request counts towards the time-out.
  const std::int64_t start = NowSeconds();
  webView->Load(m_config ? m_config->RequestAddress(view->AdId()) : std::string());
  co_await WaitUntilSettledAsync(completion, start, "Load ad request timed out");
  // The wait returns normally even after a failure, so this removal runs on success, error, cancel
  // and time-out alike. Left hooked, the handlers would also fire for a later load in the same web
  // view.
  if (Platform::WebView* alive = webView.Get()) {
    alive->OnPageFinished.Remove(finished);
    alive->OnLoadingErrorReceived.Remove(failed);
  }
  // Throws when the load failed, which is why it comes after the removal.
  std::shared_ptr<Systems::Ads::IAdView> value = co_await OutcomeAsync(completion);
  co_return std::make_shared<const LoadAdResult>(std::move(value));
}

// The text here serves only an OperationCanceledException; other errors, including a cancel
// noticed by the wait, keep their own message.
FalconLoadAdOperationCancellable::ResultPtr FalconLoadAdOperationCancellable::CreateResultOnException(std::exception_ptr exception) {
  return ResultOnException(exception, "Operation cancelled by FalconAds SDK");
}

}  // namespace Quillarc::Framework::Services::Ads
