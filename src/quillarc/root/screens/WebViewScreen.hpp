#pragma once
// Web pages inside the game: the privacy policy, the terms of use and other pages.
// WebViewHandler makes, shows and dismisses web views from a template; WebViewScreen is the
// overlay screen that shows one page; OpenUrlInWebview is the button that opens it.
//
// Only http and https pages open in the web view (a local file of the program's own through
// ShowWebViewFilePath), and only http and https links leave it for the system browser:
// anything else a page or a setting names (script, intent, file, custom schemes) is refused.

#include <functional>
#include <memory>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/web/WebView.hpp"
#include "quillarc/root/SDKScreen.hpp"

namespace Quillarc {

// Whether the address is an absolute http or https URL with a host.
bool IsWebLink(const std::string& url);
// The text with its HTML character references (&amp;, &#38;, &#x26; ...) decoded.
std::string HtmlDecode(const std::string& text);

class WebViewHandler : public Platform::Behaviour {
 public:
  using Ready = std::function<void()>;
  using Failed = std::function<void(const std::string& message)>;

  // The latest handler made, or null.
  static WebViewHandler* Instance();

  // The web view's object, or null when there is no handler, no container, or the URL is not
  // a web page (the error callback hears why).
  static Platform::GameObject* ShowWebViewUrl(const std::string& url, Platform::UI::RectTransform* container,
                                              Ready onWebviewReady, Failed onWebviewError, float appearDelay,
                                              float appearDuration, Platform::WebViewTransitionEdge edge);
  // A local file: "file://" + the path with every space written "%20".
  static Platform::GameObject* ShowWebViewFilePath(const std::string& filePath, Platform::UI::RectTransform* container,
                                                   Ready onWebviewReady, Failed onWebviewError, float appearDelay,
                                                   float appearDuration, Platform::WebViewTransitionEdge edge);
  // Whether a hide started; when it ends the view's object goes and the callback runs.
  static bool DismissWebView(Platform::GameObject* webViewObject, std::function<void()> onWebviewDismissed,
                             float dismissDuration, Platform::WebViewTransitionEdge edge);
  static std::string FileUrl(const std::string& filePath);

  Platform::Template _webViewTemplate;

 protected:
  void Awake() override;
  void OnDestroy() override;

 private:
  Platform::GameObject* Show(const std::string& url, Platform::UI::RectTransform* container, Ready onWebviewReady,
                             Failed onWebviewError, float appearDelay, float appearDuration,
                             Platform::WebViewTransitionEdge edge);
  Platform::Routine Appear(Platform::Ref<Platform::WebView> view, Platform::Ref<Platform::UI::RectTransform> container,
                           Ready onWebviewReady, float appearDelay, float appearDuration,
                           Platform::WebViewTransitionEdge edge);
};

class WebViewScreen : public SDKScreen {
 public:
  class WebViewScreenParam : public SDKScreen::SDKScreenParam {
   public:
    explicit WebViewScreenParam(std::string url) : UrlForWebview(std::move(url)) {}
    std::string UrlForWebview;
  };

  void Begin(ScreenType prevScreenType, const Param& data) override;
  void OnBackButtonPressed();
  bool IsHiding() const noexcept { return _isHidingWebview; }
  Platform::GameObject* WebViewObject() const { return m_webView.Get(); }

  Platform::Ref<Platform::GameObject> _loadingIcon;
  Platform::Ref<Platform::UI::RectTransform> _webViewContainer;

 private:
  bool _isHidingWebview = false;
  Platform::Ref<Platform::GameObject> m_webView;
};

class OpenUrlInWebview : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(UrlVariant, int, (PrivacyPolicy, 0), (TermsOfUse, 1), (Custom, 2));

  void OpenUrl();
  // Opens the page on the overlay; anything but a web page is refused with a warning.
  static void ShowUrlInWebview(const std::string& url);

  UrlVariant _urlVariant = UrlVariant::PrivacyPolicy;
  std::string _customUrl;
};

}  // namespace Quillarc
