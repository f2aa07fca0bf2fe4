#pragma once
// The ad views over the mediation's ad objects, one class per ad kind on this shared base.
// Initialise attaches the view to five events of its ad object (loaded, displayed, display
// failed, clicked and the kind's closing event); the view reports them to its listener with
// itself as the context. Main thread only: the mediation raises its events there.

#include <functional>
#include <memory>
#include <vector>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/vendors/ads/AdMediationSdk.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/services/IAdsSystem.hpp"
#include "quillarc/services/ads/AdInstanceId.hpp"

namespace Quillarc::Framework::Services::Ads {

using Systems::Ads::AdType;
using Systems::Ads::IAdEventListener;
using Systems::Ads::IAdView;

template <typename TAd>
class LevelPlayAdView : public IAdView {
 public:
  ~LevelPlayAdView() override { Detach(); }

  const std::string& AdId() const override { return m_adInstance->GetAdUnitId(); }
  const std::string& InstanceId() const override { return m_instanceId; }
  AdType Type() const override { return m_type; }
  bool IsLoaded() const override { return m_isLoaded; }
  bool IsPreloaded() const override { return m_isPreloaded; }
  std::shared_ptr<IAdEventListener> EventListener() const override { return m_eventListener.lock(); }
  void SetEventListener(std::weak_ptr<IAdEventListener> listener) override { m_eventListener = std::move(listener); }

  void Initialise() override {
    if (m_attached) return;
    m_attached = true;
    TAd& ad = *m_adInstance;
    m_loaded = ad.OnAdLoaded.Add([this](const Platform::Ads::AdInfo&) { m_isLoaded = true; });
    m_displayed = ad.OnAdDisplayed.Add([this](const Platform::Ads::AdInfo&) {
      WithListener([this](IAdEventListener& listener) { listener.AdShown(m_instanceId, this, true, std::string()); });
    });
    m_displayFailed = ad.OnAdDisplayFailed.Add([this](const Platform::Ads::AdError& error) {
      WithListener([&](IAdEventListener& listener) { listener.AdShown(m_instanceId, this, false, error.ToString()); });
    });
    m_clicked = ad.OnAdClicked.Add([this](const Platform::Ads::AdInfo&) {
      WithListener([this](IAdEventListener& listener) { listener.ClickAd(m_instanceId, this, std::string()); });
    });
    AttachKindEvents(ad);
  }

  void Hide() override {
    m_isLoaded = false;
    if (!m_isPreloaded) Dispose();
  }

  void Dispose() override {
    Detach();
    if (m_adInstance) m_adInstance->DestroyAd();
    m_eventListener.reset();
  }

  const std::shared_ptr<TAd>& AdInstance() const noexcept { return m_adInstance; }

 protected:
  LevelPlayAdView(std::shared_ptr<TAd> ad, bool preloaded, AdType type)
      : m_instanceId(NewAdInstanceId()), m_type(type), m_isPreloaded(preloaded), m_adInstance(std::move(ad)) {}

  virtual const char* ClassName() const = 0;
  // Attaches the kind's closing event (and a rewarded ad's completion) to the ad object,
  // handing each detachment to KeepDetach.
  virtual void AttachKindEvents(TAd& ad) = 0;
  void KeepDetach(std::function<void()> detach) { m_kindDetach.push_back(std::move(detach)); }

  void ReportClosed() {
    if (WithListener([this](IAdEventListener& listener) { listener.CloseAd(m_instanceId, this); })) m_isLoaded = false;
  }

  // Calls the listener; without one, says that the event is lost.
  template <typename Call>
  bool WithListener(Call&& call) {
    std::shared_ptr<IAdEventListener> listener = m_eventListener.lock();
    if (!listener) {
      Log::Error(this, std::string("No IAdEventListener setup on ") + ClassName() + " instance [AdId:" + AdId() +
                           "][InsId:" + m_instanceId + "]. Ad events will never be handled");
      return false;
    }
    call(*listener);
    return true;
  }

 private:
  void Detach() {
    if (!m_attached || !m_adInstance) return;
    m_attached = false;
    TAd& ad = *m_adInstance;
    ad.OnAdLoaded.Remove(m_loaded);
    ad.OnAdDisplayed.Remove(m_displayed);
    ad.OnAdDisplayFailed.Remove(m_displayFailed);
    ad.OnAdClicked.Remove(m_clicked);
    for (auto& detach : m_kindDetach) detach();
    m_kindDetach.clear();
  }

  std::string m_instanceId;
  AdType m_type;
  bool m_isLoaded = false;
  bool m_isPreloaded;
  bool m_attached = false;
  std::weak_ptr<IAdEventListener> m_eventListener;
  std::shared_ptr<TAd> m_adInstance;
  Platform::EventHandle m_loaded{}, m_displayed{}, m_displayFailed{}, m_clicked{};
  std::vector<std::function<void()>> m_kindDetach;
};

}  // namespace Quillarc::Framework::Services::Ads
