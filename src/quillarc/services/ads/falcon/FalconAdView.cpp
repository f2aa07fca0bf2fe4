/*
 * Ties an ad to a web view it does not create: the host sets web view and container, Initialise
 * hooks the page's events, Show lays the page out and scales it, and Hide ends in Dispose, which
 * destroys the web view's object. Showing, clicks and closing are passed to a listener held
 * weakly, so each report is dropped when the listener is gone. The hooks capture a raw pointer to
 * this object, so they must be removed before it dies.
 */
#include "quillarc/services/ads/falcon/FalconAdView.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/screens/WebViewScreen.hpp"
#include "quillarc/services/ads/AdInstanceId.hpp"

namespace Quillarc::Framework::Services::Ads {

namespace {

// Takes corners 0 and 2 as the opposite ends, lowest and highest, and uses world coordinates as
// screen coordinates unchanged. Corners (100, 50) and (500, 850) give a rectangle at (100, 50),
// 400 wide and 800 high.
Platform::Rect ScreenRect(const Platform::UI::RectTransform& container) {
  std::array<Platform::Vector3, 4> corners;
  container.GetWorldCorners(corners);
  return Platform::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

}  // namespace

FalconAdView::FalconAdView(std::string adId, AdType type)
    : m_adId(std::move(adId)), m_instanceId(NewAdInstanceId()), m_type(type) {}

FalconAdView::FalconAdView(std::string adId, AdType type, Platform::UI::RectTransform* container)
    : FalconAdView(std::move(adId), type) {
  m_container = container;
}

// Only unhooks the callbacks, which would otherwise call into a dead object; the web view itself
// is destroyed by Dispose alone.
FalconAdView::~FalconAdView() { Detach(); }

void FalconAdView::Initialise() {
  Platform::WebView* view = m_webView.Get();
  if (!view) {
    Log::Error(this, "The web view component needed to set up the web ad is missing");
    return;
  }
  // A second call must not add the handlers again: Detach knows just one handle for each event, so
  // an earlier pair would stay hooked.
  if (m_attached) return;
  m_attached = true;
  view->options.backButtonEnabled = true;
  view->options.automaticContentInsetAdjustment = false;
  view->options.horizontalScrollBar = false;
  view->options.verticalScrollBar = true;
  view->options.zoomEnabled = false;
  view->options.showSpinnerWhileLoading = true;
  // Added here, ahead of any load, since the page reads the flag while it runs.
  view->AddJavaScript(kInWebViewScript);
  m_pageFinished = view->OnPageFinished.Add([this](int, const std::string&) { m_isLoaded = true; });
  m_messageReceived = view->OnMessageReceived.Add([this](const Platform::WebViewMessage& message) { OnMessageReceived(message); });
  view->OnShouldClose = [this] { return OnShouldClose(); };
}

// A missing web view or container is only logged. Once the web view has been asked to show, the
// listener hears the outcome either way, with an error text when it failed.
void FalconAdView::Show() {
  Platform::WebView* view = m_webView.Get();
  Platform::UI::RectTransform* container = m_container.Get();
  if (!view || !container) {
    Log::Error(this, "Cannot show ad view. WebView or Container is null");
    return;
  }
  // This frame is in place for the call to Show; AdjustScale then replaces it with the full
  // screen.
  view->frame = ScreenRect(*container);
  const bool shown = view->Show(true, kTransitionEdge, kAppearSeconds);
  AdjustScale();
  if (auto listener = m_eventListener.lock())
    listener->AdShown(m_instanceId, this, shown, shown ? std::string() : std::string("The web view cannot be shown"));
}

void FalconAdView::AdjustScale() {
  Platform::WebView* view = m_webView.Get();
  Platform::UI::RectTransform* container = m_container.Get();
  if (!view || !container) return;
  Platform::UI::RectTransform& content = Platform::UI::RectTransform::Of(view->gameObject());
  // The absolute value covers a rectangle with negative height. The cap bounds the divisor: a
  // container 512 high with content 2048 high gives 512 / 1024 = 0.5, while content 640 high gives
  // 0.8.
  const float height = std::min(std::fabs(content.rect().height), kHeightCap);
  // Content without height, as before any layout, keeps scale 1 instead of dividing by zero.
  const float scale = height > 0.0f ? container->rect().height / height : 1.0f;
  view->transform().SetLocalScale(Platform::Vector3(scale, scale, scale));
  Log::Debug(this, std::string("Ad View Size Adjusted:\n") + "  Container size (" + container->gameObject().GetName() +
                       "): " + std::to_string(container->rect().height) + "\n" + "  Content size (" +
                       view->gameObject().GetName() + "): " + std::to_string(content.rect().height) + "\n" +
                       "  MinHeight: " + std::to_string(kHeightCap) + "\n" + "  Scale: " + std::to_string(scale) + "\n");
  view->frame = Platform::Rect(0.0f, 0.0f, static_cast<float>(Platform::Screen::width()),
                               static_cast<float>(Platform::Screen::height()));
}

void FalconAdView::Hide() {
  Platform::WebView* view = m_webView.Get();
  if (!view) {
    Log::Error(this, "Cannot hide ad view. WebView is null");
    return;
  }
  view->Hide(true, kTransitionEdge, kRemoveSeconds);
  // From here on the view has no web view, so another Show or Hide just logs an error.
  Dispose();
}

void FalconAdView::Detach() {
  Platform::WebView* view = m_webView.Get();
  // Makes repeated calls harmless, as Dispose and then the destructor both come here.
  if (!m_attached || !view) return;
  m_attached = false;
  view->OnPageFinished.Remove(m_pageFinished);
  view->OnMessageReceived.Remove(m_messageReceived);
  view->OnShouldClose = nullptr;
}

void FalconAdView::Dispose() {
  // The listener goes first, so nothing that happens during the teardown is reported to it.
  m_eventListener.reset();
  Platform::WebView* view = m_webView.Get();
  if (!view) return;
  // Must come before m_webView is cleared, because Detach reaches the handlers through it.
  Detach();
  Platform::Object::Destroy(&view->gameObject());
  m_webView = nullptr;
}

// Tells the listener, then always answers true: this view never holds back a close.
bool FalconAdView::OnShouldClose() {
  Log::Debug(this, "OnShouldClose called");
  if (auto listener = m_eventListener.lock()) listener->CloseAd(m_instanceId, this);
  return true;
}

void FalconAdView::OnMessageReceived(const Platform::WebViewMessage& message) {
  std::string content = "OnMessageReceived called: " + message.rawMessage + "\n  Scheme: " + message.scheme +
                        "\n  Path: " + message.path + "\n  Content:";
  for (const auto& [key, value] : message.args) content += "\n    Key: " + key + ", Value: " + value;
  Log::Debug(this, content);
  // Everything else a page sends ends here, having only been logged.
  if (message.scheme != Platform::WebView::kMessageScheme || message.path != "OpenLink") return;
  auto link = message.args.find("link");
  if (link == message.args.end()) return;
  // Decoded before the check, so that the text tested is exactly the text passed on: "a=1&amp;b=2"
  // becomes "a=1&b=2".
  const std::string decoded = HtmlDecode(link->second);
  // A page's link leaves the game only as a web page: never a script, an intent or a custom scheme.
  if (!IsWebLink(decoded)) {
    Log::Warn(this, "Web ad asked to open a link that is not a web address; ignored");
    return;
  }
  if (auto listener = m_eventListener.lock()) listener->ClickAd(m_instanceId, this, decoded);
}

}  // namespace Quillarc::Framework::Services::Ads
