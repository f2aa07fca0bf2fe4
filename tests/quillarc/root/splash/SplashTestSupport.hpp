#pragma once
// A boot scene for the splash: the services root with the stand-in authentication system and
// version checker, the overlay with the info popup, and a fake clock for the retry waits and
// attempt time-outs that moves on with every engine frame.

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/tasks/ManualTimerService.hpp"
#include "platform/tasks/TimerService.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/screens/InfoPopupScreen.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/StandInServices.hpp"

namespace RootTests {

// The network status the root's monitor reports.
struct StandInMonitor : Quillarc::Framework::INetworkConnectivityMonitor {
  Quillarc::Framework::NetworkConnectivityStatus status = Quillarc::Framework::NetworkConnectivityStatus::Online;
  Quillarc::Framework::NetworkConnectivityStatus CurrentStatus() const override { return status; }
  void Start() override {}
  void Dispose() override {}
  StatusChangedEvent& StatusChanged() override { return changed; }
  StatusChangedEvent changed;
};

class SplashWorld : public RootTest {
 protected:
  SplashWorld() : m_timers(clock) {}
  ~SplashWorld() override { engine.reset(); }

  Quillarc::ServiceCatalogue Catalogue() {
    Quillarc::ServiceCatalogue catalogue;
    catalogue.networkMonitor = [this](const Quillarc::Framework::NetworkMonitorOptions&) { return monitor; };
    catalogue.systems["AuthenticationSystem"] = [this](Quillarc::QuillarcSdk&) { return auth; };
    if (withVersionChecker)
      catalogue.systems["GameVersionCheckerSystem"] = [this](Quillarc::QuillarcSdk&) { return versions; };
    if (extendCatalogue) extendCatalogue(catalogue);
    return catalogue;
  }

  // The root, then the overlay with an info popup that records its parameters.
  void Boot() {
    root = &Platform::GameObject::Create("QuillarcSdk").AddComponent<Quillarc::QuillarcSdk>(Catalogue());
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    overlay.SetActive(false);
    screens = &overlay.AddComponent<Quillarc::ScreenManager>();
    Quillarc::SDKScreenConfiguration info;
    info._screenType = Quillarc::ScreenType::InfoPopup;
    info._isPopup = true;
    info._portrait = info._landscape = Platform::Template("InfoPopup", [](Platform::GameObject& popup) {
      auto& group = popup.AddComponent<Platform::UI::CanvasGroup>();
      popup.AddComponent<Quillarc::InfoPopupScreen>()._canvasGroup = &group;
    });
    screens->_screenConfigurations = {info};
    wheel = &Platform::GameObject::Create("Wheel", overlay.transform());
    wheel->SetActive(false);
    screens->_spinningWheel = wheel;
    overlay.SetActive(true);
  }

  // Frames of 1/60 s, the fake clock moving with them.
  void Run(float seconds) {
    const int frames = static_cast<int>(seconds * 60.0f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      engine->Tick(1.0f / 60.0f);
      m_elapsed += std::chrono::microseconds(16667);
      const auto due = std::chrono::duration_cast<std::chrono::milliseconds>(m_elapsed) - m_advanced;
      if (due.count() > 0) {
        clock.Advance(due);
        m_advanced += due;
      }
    }
  }

  Quillarc::InfoPopupScreen* TopPopup() const {
    return dynamic_cast<Quillarc::InfoPopupScreen*>(screens->PeekScreen());
  }

  Quillarc::Framework::ManualTimerService clock;
  std::shared_ptr<StandInMonitor> monitor = std::make_shared<StandInMonitor>();
  std::shared_ptr<StandInAuthenticationSystem> auth = std::make_shared<StandInAuthenticationSystem>();
  std::shared_ptr<StandInVersionChecker> versions = [] {
    auto checker = std::make_shared<StandInVersionChecker>();
    checker->storeUrl = "https://store.example/aerorig";
    return checker;
  }();
  bool withVersionChecker = true;
  // More providers and systems, or others in place of the stand-ins.
  std::function<void(Quillarc::ServiceCatalogue&)> extendCatalogue;
  Quillarc::QuillarcSdk* root = nullptr;
  Quillarc::ScreenManager* screens = nullptr;
  Platform::GameObject* wheel = nullptr;

 private:
  Quillarc::Framework::TimerServiceScope m_timers;
  std::chrono::microseconds m_elapsed{0};
  std::chrono::milliseconds m_advanced{0};
};

}  // namespace RootTests
