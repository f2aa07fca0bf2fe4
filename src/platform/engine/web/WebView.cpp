/*
 * Stands in for a browser view by recording loads and timing its transitions. Show and Hide only
 * set the direction, the end time and the completion; Update ends the transition once real time
 * has passed that point. Page messages arrive as URLs, which Parse splits into scheme, path and
 * arguments.
 */
#include "platform/engine/web/WebView.hpp"

#include <atomic>
#include <cctype>
#include <string_view>
#include <utility>

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Time.hpp"

namespace Platform {

namespace {

std::atomic<bool> g_inlinePlay{false};
std::atomic<bool> g_autoPlay{false};

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// A malformed escape is kept as it came.
std::string Decode(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Two characters must follow the percent sign, so "%4" at the end stays as text. "%41" gives 4
    // * 16 + 1 = 65, the letter A.
    if (text[i] == '%' && i + 2 < text.size()) {
      const int high = HexValue(text[i + 1]);
      const int low = HexValue(text[i + 2]);
      if (high >= 0 && low >= 0) {
        out.push_back(static_cast<char>(high * 16 + low));
        // Skips the two digits; the loop's own step passes the percent sign.
        i += 2;
        continue;
      }
    }
    out.push_back(text[i]);
  }
  return out;
}

}  // namespace

WebViewMessage WebViewMessage::Parse(const std::string& url) {
  WebViewMessage message;
  message.rawMessage = url;
  std::string_view rest = url;
  // Without "://" the scheme stays empty and the text counts as path and query.
  if (const auto colon = rest.find("://"); colon != std::string_view::npos) {
    message.scheme = std::string(rest.substr(0, colon));
    rest.remove_prefix(colon + 3);
  }
  std::string_view query;
  if (const auto mark = rest.find('?'); mark != std::string_view::npos) {
    query = rest.substr(mark + 1);
    rest = rest.substr(0, mark);
  }
  // Decoding follows the split, so an escaped "%3F" in the path does not start a query. Keys and
  // values are treated the same way for "&" and "=".
  message.path = Decode(rest);
  while (!query.empty()) {
    const auto amp = query.find('&');
    std::string_view pair = query.substr(0, amp);
    query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
    if (pair.empty()) continue;
    const auto equals = pair.find('=');
    const std::string key = Decode(pair.substr(0, equals));
    const std::string value = equals == std::string_view::npos ? std::string() : Decode(pair.substr(equals + 1));
    // A repeated key keeps its last value: "a=1&b&a=2" gives a = "2" and b = "".
    message.args[key] = value;
  }
  return message;
}

void WebView::SetAllowInlinePlay(bool allow) noexcept { g_inlinePlay = allow; }
void WebView::SetAllowAutoPlay(bool allow) noexcept { g_autoPlay = allow; }
bool WebView::AllowInlinePlay() noexcept { return g_inlinePlay; }
bool WebView::AllowAutoPlay() noexcept { return g_autoPlay; }

void WebView::Load(const std::string& url) {
  m_url = url;
  m_loaded.push_back(url);
}

bool WebView::FollowLink(const std::string& url) {
  if (!options.openLinksInExternalBrowser) {
    Load(url);
    return true;
  }
  // The filter is asked only when links go outside; a refused link is not loaded in the view
  // either.
  if (options.mayOpenExternally && !options.mayOpenExternally(url)) return false;
  Application::OpenURL(url);
  return true;
}

bool WebView::Show(bool, WebViewTransitionEdge edge, float duration, std::function<void()> completion) {
  // Refused while shown or being shown, but a hide under way can be turned round. The new
  // completion then replaces the hide's, and the full duration starts from now.
  if (m_showing && !(m_transitioning && !m_transitionShows)) return false;
  m_showing = true;
  m_transitioning = true;
  m_transitionShows = true;
  m_edge = edge;
  m_transitionEnd = Time::realtimeSinceStartupAsDouble() + duration;
  m_completion = std::move(completion);
  return true;
}

bool WebView::Hide(bool, WebViewTransitionEdge edge, float duration, std::function<void()> completion) {
  // The mirror of Show: a view still appearing can be hidden, one already disappearing cannot.
  if (!m_showing || (m_transitioning && !m_transitionShows)) return false;
  m_transitioning = true;
  m_transitionShows = false;
  m_edge = edge;
  m_transitionEnd = Time::realtimeSinceStartupAsDouble() + duration;
  m_completion = std::move(completion);
  return true;
}

void WebView::Update() {
  // Even a duration of zero completes here, never inside Show or Hide.
  if (!m_transitioning || Time::realtimeSinceStartupAsDouble() < m_transitionEnd) return;
  m_transitioning = false;
  // A view being hidden counts as showing until its transition ends.
  if (!m_transitionShows) m_showing = false;
  // The slot is emptied before the call, so a completion may start a new transition and its own
  // completion is kept.
  if (auto completion = std::exchange(m_completion, nullptr)) completion();
}

}  // namespace Platform
