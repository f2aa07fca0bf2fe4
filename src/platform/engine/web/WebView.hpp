#pragma once
// WebView: a native web page shown over the interface, as the web view library offers it:
// options, a URL to load, load errors and messages from the page, and showing and hiding
// with a fade and a slide from an edge of the screen.
//
// Headless there is no browser: the view records what it was asked to load and show, and its
// show and hide transitions complete after their durations of real time. Tests and tools
// play the page's side through ReceiveError and ReceiveMessage.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/math/Rect.hpp"

namespace Platform {

AERORIG_ENUM(WebViewTransitionEdge, int, (None, 0), (Top, 1), (Left, 2), (Bottom, 3), (Right, 4));

// A message the page sent through the view's own URL scheme: scheme://path?key=value&...
struct WebViewMessage {
  std::string rawMessage;
  std::string scheme;
  std::string path;
  std::map<std::string, std::string> args;
  // Splits a message URL; the arguments are percent-decoded.
  static WebViewMessage Parse(const std::string& url);
};

struct WebViewOptions {
  bool backButtonEnabled = true;
  bool openLinksInExternalBrowser = false;
  bool automaticContentInsetAdjustment = true;
  bool frameFollowsReference = false;
  bool horizontalScrollBar = true;
  bool verticalScrollBar = true;
  bool zoomEnabled = true;
  bool showSpinnerWhileLoading = false;
  // Asked before a link leaves for the system browser; without it every link may leave.
  std::function<bool(const std::string& url)> mayOpenExternally;
};

class WebView : public Behaviour {
 public:
  // The scheme the page's messages use.
  static constexpr const char* kMessageScheme = "aerorigview";

  // Settings every view shares.
  static void SetAllowInlinePlay(bool allow) noexcept;
  static void SetAllowAutoPlay(bool allow) noexcept;
  static bool AllowInlinePlay() noexcept;
  static bool AllowAutoPlay() noexcept;

  WebViewOptions options;
  // The screen rectangle the view's frame follows.
  Rect frame;
  // What shows behind the page and before it has loaded; a clear colour lets the game show through.
  Color backgroundColor = Color::white;

  void Load(const std::string& url);
  // Both answer whether a transition started; a view already showing (hiding) starts none.
  bool Show(bool fade, WebViewTransitionEdge edge, float duration, std::function<void()> completion = {});
  bool Hide(bool fade, WebViewTransitionEdge edge, float duration, std::function<void()> completion = {});

  const std::vector<std::string>& loadedUrls() const noexcept { return m_loaded; }
  const std::string& url() const noexcept { return m_url; }
  bool isShowing() const noexcept { return m_showing; }
  WebViewTransitionEdge lastEdge() const noexcept { return m_edge; }

  Event<const std::string&> OnPageErrorReceived;
  Event<const WebViewMessage&> OnMessageReceived;
  // The page finished loading with its HTTP status code, and its address.
  Event<int, const std::string&> OnPageFinished;
  // The page could not load at all: the platform's error code and message.
  Event<int, const std::string&> OnLoadingErrorReceived;
  // Asked when the page or the back button wants the view closed; without it the view may close.
  std::function<bool()> OnShouldClose;

  // A script the view runs in every page before the page's own.
  void AddJavaScript(const std::string& script) { m_scripts.push_back(script); }
  const std::vector<std::string>& scripts() const noexcept { return m_scripts; }

  // The page's side.
  void ReceiveError(const std::string& message) { OnPageErrorReceived.Invoke(message); }
  // The player follows a link on the page: with external links on it goes to the system
  // browser when the filter lets it, otherwise the view loads it itself. Answers whether
  // anything happened.
  bool FollowLink(const std::string& url);
  void ReceiveMessage(const std::string& messageUrl) { OnMessageReceived.Invoke(WebViewMessage::Parse(messageUrl)); }
  void FinishPage(int statusCode) { OnPageFinished.Invoke(statusCode, m_url); }
  void ReceiveLoadingError(int errorCode, const std::string& message) { OnLoadingErrorReceived.Invoke(errorCode, message); }
  // Answers whether the view let itself be closed.
  bool RequestClose() { return !OnShouldClose || OnShouldClose(); }

 protected:
  void Update() override;

 private:
  std::string m_url;
  std::vector<std::string> m_loaded;
  bool m_showing = false;
  bool m_transitioning = false;
  bool m_transitionShows = false;
  double m_transitionEnd = 0.0;
  WebViewTransitionEdge m_edge = WebViewTransitionEdge::None;
  std::function<void()> m_completion;
  std::vector<std::string> m_scripts;
};

}  // namespace Platform
