/*
 * Turns the ad object's events into one awaited result: two handlers settle a shared Completion,
 * ExecuteAsync waits for it through the base class, and the outcome becomes a LoadAdResult. The
 * classes at the end only fix the view type and the names used in messages.
 */
#pragma once
// The load of one mediation ad view: it asks the view's ad object to load and waits, frame
// by frame, for its loaded or load-failed event, at most LoadTimeoutSeconds. A load failure,
// a time-out and a cancel request all end it with Error and the ending's text.

#include <memory>
#include <string>

#include "platform/tasks/Exceptions.hpp"
#include "quillarc/services/ads/LoadAdOperationCancellable.hpp"
#include "quillarc/services/ads/levelplay/BannerAdView.hpp"
#include "quillarc/services/ads/levelplay/InterstitialAdView.hpp"
#include "quillarc/services/ads/levelplay/RewardedAdView.hpp"

namespace Quillarc::Framework::Services::Ads {

template <typename TView>
class LevelPlayLoadAdOperationCancellable : public LoadAdOperationCancellable {
 public:
  LevelPlayLoadAdOperationCancellable(std::shared_ptr<IAdView> view, UnixClock clock, const char* adTypeName,
                                      const char* viewClassName)
      : LoadAdOperationCancellable(std::move(view), std::move(clock)), m_adTypeName(adTypeName), m_viewClassName(viewClassName) {}

  const std::string& AdTypeName() const noexcept { return m_adTypeName; }

 protected:
  Task<ResultPtr> ExecuteAsync() override {
    std::shared_ptr<TView> view = std::dynamic_pointer_cast<TView>(AdView());
    // A null view fails the cast too, and both cases end with an Error result before anything is
    // subscribed or loaded.
    if (!view)
      co_return std::make_shared<const LoadAdResult>(Systems::Ads::AdsOperationResultError::Error,
                                                     "Provided IAdView object is not a " + m_viewClassName);
    auto ad = view->AdInstance();
    Completion completion;
    // Both handlers settle copies of the same completion, and the first event to arrive decides.
    // They are added before LoadAd so that an event raised during that call is not lost.
    const auto loaded = ad->OnAdLoaded.Add([completion, view](const Platform::Ads::AdInfo&) mutable {
      completion.TrySetResult(view);
    });
    const auto failed = ad->OnAdLoadFailed.Add([completion, name = m_adTypeName](const Platform::Ads::AdError& error) mutable {
      completion.TrySetException(std::make_exception_ptr(Exception("Failed to load " + name + ". " + error.ToString())));
    });
    // Taken before LoadAd, so time spent inside that call counts towards the time-out.
    const std::int64_t start = NowSeconds();
    ad->LoadAd();
    co_await WaitUntilSettledAsync(completion, start, m_adTypeName + " Load Ad request timed out");
    // The loaded handler holds the view, the view holds the ad object and the ad object's event
    // holds the handler; removal breaks this cycle. It comes before OutcomeAsync so that a failure
    // raised there cannot skip it.
    ad->OnAdLoaded.Remove(loaded);
    ad->OnAdLoadFailed.Remove(failed);
    std::shared_ptr<IAdView> value = co_await OutcomeAsync(completion);
    co_return std::make_shared<const LoadAdResult>(std::move(value));
  }

  ResultPtr CreateResultOnException(std::exception_ptr exception) override {
    return ResultOnException(exception, "Operation cancelled by LevelPlay SDK");
  }

 private:
  // Used in the failure and time-out texts, such as "LevelPlayBannerAd Load Ad request timed out".
  std::string m_adTypeName;
  std::string m_viewClassName;
};

// The template argument decides which views are accepted, while the last string only names that
// class in the mismatch message, so change the two together.
class LoadBannerAdOperationCancellable final : public LevelPlayLoadAdOperationCancellable<BannerAdView> {
 public:
  LoadBannerAdOperationCancellable(std::shared_ptr<IAdView> view, UnixClock clock)
      : LevelPlayLoadAdOperationCancellable(std::move(view), std::move(clock), "LevelPlayBannerAd", "BannerAdView") {}
};

class LoadInterstitialAdOperationCancellable final : public LevelPlayLoadAdOperationCancellable<InterstitialAdView> {
 public:
  LoadInterstitialAdOperationCancellable(std::shared_ptr<IAdView> view, UnixClock clock)
      : LevelPlayLoadAdOperationCancellable(std::move(view), std::move(clock), "LevelPlayInterstitialAd",
                                            "InterstitialAdView") {}
};

// Given an interstitial view, this ends with "Provided IAdView object is not a RewardedAdView".
class LoadRewardedAdOperationCancellable final : public LevelPlayLoadAdOperationCancellable<RewardedAdView> {
 public:
  LoadRewardedAdOperationCancellable(std::shared_ptr<IAdView> view, UnixClock clock)
      : LevelPlayLoadAdOperationCancellable(std::move(view), std::move(clock), "LevelPlayRewardedAd", "RewardedAdView") {}
};

}  // namespace Quillarc::Framework::Services::Ads
