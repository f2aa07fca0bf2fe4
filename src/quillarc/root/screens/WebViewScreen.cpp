/*
 * Opens web pages in a view laid over a container and filters which addresses may be opened. A
 * press on OpenUrlInWebview picks a URL and pushes the web view screen; WebViewScreen::Begin asks
 * the static side of WebViewHandler for a view, and the registered handler builds it and runs the
 * coroutine that reveals it. Closing goes the other way: the screen starts the view's hide and
 * closes itself only when that ends. IsWebLink guards each step that takes a URL from outside, and
 * views are held through Ref because they can be destroyed while a delay or an animation is
 * running.
 */
#include "quillarc/root/screens/WebViewScreen.hpp"

#include <array>
#include <cctype>
#include <cstdint>
#include <string_view>
#include <utility>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/TextEncoding.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

using Framework::Log;

namespace {

// Each device's engine has its own handler: one device's overlay never opens another's pages.
const Platform::EngineLocal<Platform::Ref<WebViewHandler>> s_handler;

// Null both when this engine has registered no handler and when the stored reference is empty, so
// callers need a single test.
WebViewHandler* Handler() {
  const Platform::Ref<WebViewHandler>* handler = s_handler.Find();
  return handler ? handler->Get() : nullptr;
}

std::string Lower(std::string_view text) {
  std::string out(text);
  // The cast to unsigned char is required: std::tolower has undefined behaviour for negative
  // values, which bytes above 0x7F can be as plain char.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Takes corners 0 and 2, which lie diagonally opposite, as the minimum and maximum of the
// rectangle.
Platform::Rect ScreenRectOf(const Platform::UI::RectTransform& container) {
  std::array<Platform::Vector3, 4> corners;
  container.GetWorldCorners(corners);
  return Platform::Rect::MinMaxRect(corners[0].x, corners[0].y, corners[2].x, corners[2].y);
}

}  // namespace

// Checks scheme, host and characters in turn without a full URL parse. The scheme is compared in
// lower case, so "HTTPS" passes, while text without "://" fails at once.
bool IsWebLink(const std::string& url) {
  const auto separator = url.find("://");
  if (separator == std::string::npos) return false;
  const std::string scheme = Lower(std::string_view(url).substr(0, separator));
  if (scheme != "http" && scheme != "https") return false;
  const std::string_view rest = std::string_view(url).substr(separator + 3);
  // The authority ends at the first slash, question mark or hash, or at the end of the text when
  // there is none: "host/path?x" gives "host".
  const auto hostEnd = rest.find_first_of("/?#");
  const std::string_view authority = rest.substr(0, hostEnd);
  // A leading ':' or '@' means that a port or a user separator stands where the host should begin.
  if (authority.empty() || authority.front() == ':' || authority.front() == '@') return false;
  // Refuses spaces, control characters and DEL anywhere in the URL. The cast keeps UTF-8 bytes
  // from 0x80 up from counting as negative and being refused too.
  for (char c : url)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7F) return false;
  return true;
}

// Works in a single pass and never rescans its output, so "&amp;lt;" becomes "&lt;" and not "<". A
// reference it can't decode stays as written: only its '&' is added here, and the following turns
// of the loop copy the rest.
std::string HtmlDecode(const std::string& text) {
  static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> kNamed{
      {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}}};
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '&') {
      out.push_back(text[i]);
      continue;
    }
    const auto end = text.find(';', i + 1);
    // A name may have at most 11 characters. This keeps a lone '&' in running text from pairing
    // with a semicolon much further on.
    if (end == std::string::npos || end - i > 12) {
      out.push_back('&');
      continue;
    }
    const std::string_view name = std::string_view(text).substr(i + 1, end - i - 1);
    bool decoded = false;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string_view digits = name.substr(hex ? 2 : 1);
      std::uint32_t code = 0;
      bool valid = !digits.empty();
      // Builds the number digit by digit: "&#x26;" gives 2, then 2 * 16 + 6 = 38, which is '&'. A
      // character that is no digit in the chosen base makes the whole reference invalid.
      for (char c : digits) {
        const int value = std::isdigit(static_cast<unsigned char>(c))                 ? c - '0'
                          : hex && std::isxdigit(static_cast<unsigned char>(c)) ? (std::tolower(c) - 'a' + 10)
                                                                                      : -1;
        // Testing the value before it is multiplied keeps the sum within 32 bits, however many
        // digits follow.
        if (value < 0 || code > 0x10FFFF) {
          valid = false;
          break;
        }
        code = code * (hex ? 16 : 10) + static_cast<std::uint32_t>(value);
      }
      if (valid) {
        // Code 0 is replaced by U+FFFD, so no NUL character enters the text.
        Platform::UI::TextEncoding::AppendScalar(out, code == 0 ? 0xFFFD : code);
        decoded = true;
      }
    } else {
      // Names match by exact case: "&AMP;" is left as it is.
      for (const auto& [entity, replacement] : kNamed)
        if (name == entity) {
          out += replacement;
          decoded = true;
          break;
        }
    }
    if (decoded) {
      // Moves to the semicolon; the loop's own increment then steps past it.
      i = end;
    } else {
      out.push_back('&');
    }
  }
  return out;
}

// ---------------------------------------------------------------- handler

WebViewHandler* WebViewHandler::Instance() { return Handler(); }

// A later handler simply takes the place of an earlier one.
void WebViewHandler::Awake() { s_handler.Get() = this; }

void WebViewHandler::OnDestroy() {
  // Clears the registration only if it still points here, so an old handler that is destroyed late
  // doesn't remove its successor.
  if (Platform::Ref<WebViewHandler>* handler = s_handler.Find(); handler && *handler == this) handler->Reset();
}

std::string WebViewHandler::FileUrl(const std::string& filePath) {
  std::string url = "file://";
  for (char c : filePath) {
    if (c == ' ')
      url += "%20";
    else
      url.push_back(c);
  }
  return url;
}

Platform::GameObject* WebViewHandler::ShowWebViewUrl(const std::string& url, Platform::UI::RectTransform* container,
                                                     Ready onWebviewReady, Failed onWebviewError, float appearDelay,
                                                     float appearDuration, Platform::WebViewTransitionEdge edge) {
  // Comes before the handler lookup, so a refused address reaches the error callback even when no
  // handler exists.
  if (!IsWebLink(url)) {
    Log::Warn(nullptr, "[WebViewHandler] Only http and https pages open in the web view");
    if (onWebviewError) onWebviewError("Only http and https pages open in the web view");
    return nullptr;
  }
  WebViewHandler* handler = Handler();
  if (!handler) {
    Log::Warn(nullptr, "[WebViewHandler] No web view handler in the scene");
    return nullptr;
  }
  return handler->Show(url, container, std::move(onWebviewReady), std::move(onWebviewError), appearDelay,
                         appearDuration, edge);
}

Platform::GameObject* WebViewHandler::ShowWebViewFilePath(const std::string& filePath,
                                                          Platform::UI::RectTransform* container, Ready onWebviewReady,
                                                          Failed onWebviewError, float appearDelay,
                                                          float appearDuration, Platform::WebViewTransitionEdge edge) {
  WebViewHandler* handler = Handler();
  if (!handler) {
    Log::Warn(nullptr, "[WebViewHandler] No web view handler in the scene");
    return nullptr;
  }
  // Goes to Show without the IsWebLink test, which a "file" scheme would fail. The path must
  // therefore come from the program itself, not from a page or a setting.
  return handler->Show(FileUrl(filePath), container, std::move(onWebviewReady), std::move(onWebviewError),
                         appearDelay, appearDuration, edge);
}

// The shared end of both entry points: creates the view under the container, configures it, starts
// loading and leaves the reveal to Appear. The view's object is returned at once, before anything
// is visible, so the caller can dismiss it during the delay.
Platform::GameObject* WebViewHandler::Show(const std::string& url, Platform::UI::RectTransform* container,
                                           Ready onWebviewReady, Failed onWebviewError, float appearDelay,
                                           float appearDuration, Platform::WebViewTransitionEdge edge) {
  if (!container) {
    if (onWebviewError) onWebviewError("No container for the web view");
    return nullptr;
  }
  Platform::WebView::SetAllowInlinePlay(true);
  Platform::WebView::SetAllowAutoPlay(true);

  Platform::GameObject* object = nullptr;
  if (_webViewTemplate) object = Instantiate(_webViewTemplate, &container->transform());
  // Without a template, or when it yields no object, a bare object takes its place; the WebView
  // component is likewise added only if missing.
  if (!object) object = &Platform::GameObject::Create("WebView", container->transform());
  Platform::WebView* view = object->GetComponent<Platform::WebView>();
  if (!view) view = &object->AddComponent<Platform::WebView>();

  Platform::WebViewOptions& options = view->options;
  options.backButtonEnabled = false;
  options.openLinksInExternalBrowser = true;
  // Links followed in the page leave for the external browser only if they pass the same test as
  // the pages themselves.
  options.mayOpenExternally = [](const std::string& link) { return IsWebLink(link); };
  options.automaticContentInsetAdjustment = false;
  options.frameFollowsReference = true;
  options.horizontalScrollBar = false;
  options.verticalScrollBar = true;
  options.zoomEnabled = false;
  options.showSpinnerWhileLoading = true;
  view->frame = ScreenRectOf(*container);

  view->Load(url);
  if (onWebviewError)
    view->OnPageErrorReceived.Add([onWebviewError](const std::string& message) { onWebviewError(message); });
  view->OnMessageReceived.Add([](const Platform::WebViewMessage& message) {
    // Only the "OpenLink" message under the view's own scheme is acted on; other messages are
    // dropped without a log entry.
    if (message.scheme != Platform::WebView::kMessageScheme || message.path != "OpenLink") return;
    const auto link = message.args.find("link");
    if (link == message.args.end()) return;
    const std::string decoded = HtmlDecode(link->second);
    // Tested after decoding, because the decoded text is what gets opened: "&#10;" looks harmless
    // in the raw argument but turns into a line break, which IsWebLink refuses.
    if (!IsWebLink(decoded)) {
      Log::Warn(nullptr, "[WebViewHandler] A page asked to open a link that is not a web page; ignored");
      return;
    }
    Platform::Application::OpenURL(decoded);
  });

  // The routine gets Refs instead of raw pointers, since the view or the container may be
  // destroyed while it waits.
  StartCoroutine(Appear(Platform::Ref<Platform::WebView>(view), Platform::Ref<Platform::UI::RectTransform>(container),
                        std::move(onWebviewReady), appearDelay, appearDuration, edge));
  return object;
}

Platform::Routine WebViewHandler::Appear(Platform::Ref<Platform::WebView> view,
                                         Platform::Ref<Platform::UI::RectTransform> container, Ready onWebviewReady,
                                         float appearDelay, float appearDuration,
                                         Platform::WebViewTransitionEdge edge) {
  // Counts real time, so the page still appears while the game's time scale is zero.
  co_await Platform::WaitForSecondsRealtime{appearDelay};
  if (!view) co_return;  // dismissed before it appeared
  if (onWebviewReady) onWebviewReady();
  // Tested a second time because the callback is free to dismiss the view.
  if (!view) co_return;
  // Measured again, as the container may have moved or changed size during the delay; if it is
  // gone, the frame set at creation stays.
  if (container) view->frame = ScreenRectOf(*container);
  view->Show(true, edge, appearDuration);
}

bool WebViewHandler::DismissWebView(Platform::GameObject* webViewObject, std::function<void()> onWebviewDismissed,
                                    float dismissDuration, Platform::WebViewTransitionEdge edge) {
  if (!webViewObject) return false;
  Platform::WebView* view = webViewObject->GetComponent<Platform::WebView>();
  if (!view) return false;
  // The object may be destroyed by other means before the hide ends, so the completion checks this
  // reference before it calls Destroy.
  Platform::Ref<Platform::GameObject> object(webViewObject);
  return view->Hide(true, edge, dismissDuration, [object, onWebviewDismissed = std::move(onWebviewDismissed)] {
    if (object) Destroy(object.Get());
    // Runs after the Destroy request and also when the object was already gone, so the caller's
    // clean-up doesn't depend on who removed it.
    if (onWebviewDismissed) onWebviewDismissed();
  });
}

// ---------------------------------------------------------------- screen

void WebViewScreen::Begin(ScreenType, const Param& data) {
  auto param = std::dynamic_pointer_cast<WebViewScreenParam>(data);
  if (!param) return;
  if (_loadingIcon) _loadingIcon->SetActive(true);
  // The callback captures a copy of the reference and not the screen, so it can run after the
  // screen has gone.
  Platform::Ref<Platform::GameObject> icon = _loadingIcon;
  m_webView = WebViewHandler::ShowWebViewUrl(
      param->UrlForWebview, _webViewContainer.Get(),
      [icon] {
        // Runs when the 0.5 second delay is over, just before the view slides in; it doesn't wait
        // for the page to finish loading.
        if (icon) icon->SetActive(false);
      },
      nullptr, 0.5f, 0.4f, Platform::WebViewTransitionEdge::Bottom);
  // Lets the back button work again when the same screen object is opened a second time.
  _isHidingWebview = false;
}

void WebViewScreen::OnBackButtonPressed() {
  // Further presses during the hide are ignored, so the dismissal and HideScreen are not started
  // twice.
  if (_isHidingWebview) return;
  if (m_webView) {
    Platform::Ref<WebViewScreen> self(this);
    // Stays false if no hide could start; the view is then kept and the next press tries again.
    _isHidingWebview = WebViewHandler::DismissWebView(
        m_webView.Get(),
        [self] {
          if (self) self->HideScreen();
        },
        0.4f, Platform::WebViewTransitionEdge::Bottom);
    // From here the dismissal destroys the object, so the screen lets go of it.
    if (_isHidingWebview) m_webView = nullptr;
    return;
  }
  // With no view to animate, the screen closes at once.
  _isHidingWebview = true;
  HideScreen();
  m_webView = nullptr;
}

// ---------------------------------------------------------------- button

void OpenUrlInWebview::OpenUrl() {
  // Stays empty when the SDK root is missing; ShowUrlInWebview then refuses it with a warning.
  std::string url;
  switch (_urlVariant) {
    case UrlVariant::PrivacyPolicy:
      if (auto* root = QuillarcSdk::Instance()) url = root->privacyLink;
      break;
    case UrlVariant::TermsOfUse:
      if (auto* root = QuillarcSdk::Instance()) url = root->subAgreement;
      break;
    case UrlVariant::Custom:
      url = _customUrl;
      break;
  }
  ShowUrlInWebview(url);
}

void OpenUrlInWebview::ShowUrlInWebview(const std::string& url) {
  // Checked before the push, so a refused address doesn't open an overlay with nothing to show.
  if (!IsWebLink(url)) {
    Log::Warn(nullptr, "[OpenUrlInWebview] Only http and https pages open in the web view");
    return;
  }
  if (auto* screens = ScreenManager::Instance())
    screens->PushScreen(ScreenType::WebViewScreen, std::make_shared<WebViewScreen::WebViewScreenParam>(url));
}

}  // namespace Quillarc
