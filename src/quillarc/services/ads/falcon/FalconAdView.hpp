#pragma once
// One web ad: a page shown in a web view laid out over a container rectangle of the screen.
// Whoever hosts the ad gives the view its web view and container; without a web view the ad
// cannot load or show. A hidden web ad is disposed, never reused.
//
// A page reports a click through the view's message scheme ("OpenLink" with a "link"); only
// a web link (http or https) is passed on.

#include <memory>
#include <string>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/web/WebView.hpp"
#include "quillarc/services/IAdsSystem.hpp"

namespace Quillarc::Framework::Services::Ads {

using Systems::Ads::AdType;
using Systems::Ads::IAdEventListener;
using Systems::Ads::IAdView;

class FalconAdView final : public IAdView {
 public:
  static constexpr float kHeightCap = 1024.0f;
  static constexpr float kAppearSeconds = 0.4f;
  static constexpr float kRemoveSeconds = 0.4f;
  static constexpr Platform::WebViewTransitionEdge kTransitionEdge = Platform::WebViewTransitionEdge::Bottom;
  // The page-global flag the start-up script sets, telling the page it runs inside the game.
  static constexpr const char* kInWebViewScript = "window.isInAerorigWebView = true;";

  FalconAdView(std::string adId, AdType type);
  FalconAdView(std::string adId, AdType type, Platform::UI::RectTransform* container);
  ~FalconAdView() override;

  const std::string& AdId() const override { return m_adId; }
  const std::string& InstanceId() const override { return m_instanceId; }
  AdType Type() const override { return m_type; }
  bool IsLoaded() const override { return m_isLoaded; }
  bool IsPreloaded() const override { return false; }
  std::shared_ptr<IAdEventListener> EventListener() const override { return m_eventListener.lock(); }
  void SetEventListener(std::weak_ptr<IAdEventListener> listener) override { m_eventListener = std::move(listener); }
  void Initialise() override;
  void Show() override;
  void Hide() override;
  void Dispose() override;

  Platform::UI::RectTransform* Container() const { return m_container.Get(); }
  Platform::WebView* WebView() const { return m_webView.Get(); }
  void SetContainer(Platform::UI::RectTransform* container) { m_container = container; }
  void SetWebView(Platform::WebView* webView) { m_webView = webView; }

 private:
  void AdjustScale();
  void OnMessageReceived(const Platform::WebViewMessage& message);
  bool OnShouldClose();
  void Detach();

  std::string m_adId;
  std::string m_instanceId;
  AdType m_type;
  bool m_isLoaded = false;
  std::weak_ptr<IAdEventListener> m_eventListener;
  Platform::Ref<Platform::UI::RectTransform> m_container;
  Platform::Ref<Platform::WebView> m_webView;
  bool m_attached = false;
  Platform::EventHandle m_pageFinished{}, m_messageReceived{};
};

}  // namespace Quillarc::Framework::Services::Ads
