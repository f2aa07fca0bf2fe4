/*
 * Lets a test play both the ad network and its answers. LoadAdAsync parks an operation on a
 * completion source and also keeps it in loads, where the test finds it and ends it with Succeed,
 * Fail or Cancel. GetAd looks in the map that Preload fills and otherwise makes an unloaded view.
 * The switches and records are plain public fields, set and read directly, with no locking.
 */
#pragma once
// An ads service whose views and loads the test steers: a load waits until the test lets it
// succeed or fail, or until it is cancelled; every view records what the system asked of it.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/tasks/TaskCompletionSource.hpp"
#include "quillarc/services/ads/IAdsService.hpp"

namespace AdsTests {

namespace Ads = Quillarc::Framework::Systems::Ads;
namespace AdsServices = Quillarc::Framework::Services::Ads;

class FakeAdView final : public Ads::IAdView {
 public:
  // The counter is shared by the whole test program, so an id such as view-3 depends on the views
  // made earlier; compare ids with each other, not with a fixed text.
  FakeAdView(std::string adId, Ads::AdType type, bool preloaded)
      : m_adId(std::move(adId)), m_instanceId("view-" + std::to_string(++s_made)), m_type(type), m_preloaded(preloaded) {}

  const std::string& AdId() const override { return m_adId; }
  const std::string& InstanceId() const override { return m_instanceId; }
  Ads::AdType Type() const override { return m_type; }
  bool IsLoaded() const override { return loaded; }
  bool IsPreloaded() const override { return m_preloaded; }
  // Null once the listener's owner has let it go, since a view holds it weakly.
  std::shared_ptr<Ads::IAdEventListener> EventListener() const override { return m_listener.lock(); }
  void SetEventListener(std::weak_ptr<Ads::IAdEventListener> listener) override { m_listener = std::move(listener); }
  void Initialise() override { ++initialised; }
  void Show() override { ++shown; }
  void Hide() override {
    ++hidden;
    loaded = false;
  }
  void Dispose() override {}

  bool loaded = false;
  int initialised = 0, shown = 0, hidden = 0;

 private:
  static inline int s_made = 0;
  std::string m_adId, m_instanceId;
  Ads::AdType m_type;
  bool m_preloaded;
  std::weak_ptr<Ads::IAdEventListener> m_listener;
};

class FakeLoadOperation final : public AdsServices::LoadAdOperationCancellable {
 public:
  explicit FakeLoadOperation(std::shared_ptr<Ads::IAdView> view) : LoadAdOperationCancellable(std::move(view), {}) {}
  void Succeed() {
    // The flag is set before the gate opens, so whoever resumes on the result finds the view
    // loaded. Another kind of view is left alone and the operation still succeeds.
    if (auto view = std::dynamic_pointer_cast<FakeAdView>(AdView())) view->loaded = true;
    m_gate.TrySetResult(std::string());
  }
  void Fail(std::string message) { m_gate.TrySetResult(std::move(message)); }
  // Opening the gate after the base class has cancelled lets a waiting ExecuteAsync finish instead
  // of hanging for the rest of the test.
  void Cancel() override {
    LoadAdOperationCancellable::Cancel();
    m_gate.TrySetResult(std::string("A task was canceled."));
  }

 protected:
  Quillarc::Framework::Task<ResultPtr> ExecuteAsync() override {
    // An empty text means success, so Fail with an empty message would end as a success too.
    const std::string failure = co_await m_gate.Task();
    if (failure.empty()) co_return std::make_shared<const AdsServices::LoadAdResult>(AdView());
    co_return std::make_shared<const AdsServices::LoadAdResult>(Ads::AdsOperationResultError::Error, failure);
  }
  ResultPtr CreateResultOnException(std::exception_ptr exception) override {
    return ResultOnException(exception, "Operation cancelled by test SDK");
  }

 private:
  Quillarc::Framework::TaskCompletionSource<std::string> m_gate;
};

class FakeAdsService final : public AdsServices::IAdsService {
 public:
  void SetPrivacyInfo(int userAge, bool hasUserGivenConsent) override { privacy.push_back({userAge, hasUserGivenConsent}); }
  std::shared_ptr<AdsServices::LoadAdOperationCancellable> LoadAdAsync(const std::shared_ptr<Ads::IAdView>& view) override {
    if (!makesLoads) return nullptr;
    auto operation = std::make_shared<FakeLoadOperation>(view);
    loads.push_back(operation);
    return operation;
  }
  bool IsAdReady(const std::optional<std::string>& id) override {
    if (id) asked.push_back(*id);
    return ready;
  }
  std::shared_ptr<Ads::IAdView> GetAd(const std::string& id, Ads::AdType type) override {
    // The id alone decides: a view preloaded as a banner is returned even when an interstitial is
    // asked for.
    if (auto found = preloaded.find(id); found != preloaded.end()) return found->second;
    return std::make_shared<FakeAdView>(id, type, false);
  }
  std::shared_ptr<FakeAdView> Preload(const std::string& id, Ads::AdType type) {
    auto view = std::make_shared<FakeAdView>(id, type, true);
    view->loaded = true;
    // A second preload of the same id replaces the first; a pointer the test kept still holds the
    // older view.
    preloaded[id] = view;
    return view;
  }

  std::string Name() const override { return "FakeAds"; }
  Quillarc::Framework::Services::ServiceType Type() const override { return Quillarc::Framework::Services::ServiceType::Ads; }
  Quillarc::Framework::Services::ServiceStatus Status() const override { return status; }
  Quillarc::Framework::Services::IServiceProvider* Provider() const override { return nullptr; }
  bool Initialise() override { return true; }
  void Shutdown() override {}
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  Quillarc::Framework::Services::ServiceStatus status = Quillarc::Framework::Services::ServiceStatus::Available;
  bool ready = true;
  bool makesLoads = true;
  std::vector<std::string> asked;
  std::vector<std::pair<int, bool>> privacy;
  // In the order they were asked for, so loads.back() is the latest.
  std::vector<std::shared_ptr<FakeLoadOperation>> loads;
  std::map<std::string, std::shared_ptr<FakeAdView>> preloaded;
};

}  // namespace AdsTests
