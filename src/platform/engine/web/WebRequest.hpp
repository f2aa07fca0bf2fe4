#pragma once
// WebRequest: the engine's web requests as game code sends them, for the small HTTP calls
// that do not go through the back-end clients (the country lookup, the network time). A
// request is sent, a routine waits on its operation, and the answer is read from it.
//
// Where a request goes is the current engine's transport: by default none, so every
// request fails with "No network transport"; the program plugs the real HTTP transport in,
// tests a function that answers. The answer always arrives on the main thread's queue, on
// a later drain, never inside Send.

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/engine/core/IWaitable.hpp"
#include "platform/tasks/CancellationToken.hpp"
#include "platform/tasks/CancellationTokenSource.hpp"

namespace Platform {

struct WebRequestData {
  std::string method = "GET";
  std::string url;
  std::vector<std::pair<std::string, std::string>> headers;
  std::string body;
  // How long the transport waits for the answer; zero: its own limit.
  std::chrono::milliseconds timeout{0};
  // Cancelled when the caller aborts: the transport gives the request up.
  Quillarc::Framework::CancellationToken aborted;
};

struct WebResponse {
  // False for a transport error (no answer); an answer of any status is a completed request.
  bool completed = false;
  int status = 0;
  std::string body;
  std::string error;  // the transport error's text
  std::vector<std::pair<std::string, std::string>> headers;
  // The first header of that name, compared without regard to case.
  std::optional<std::string> Header(std::string_view name) const;
};

class WebRequestOperation final : public IWaitable {
 public:
  bool isDone() const noexcept { return m_done; }
  bool keepWaiting() const override { return !m_done; }
  const WebRequestData& request() const noexcept { return m_request; }
  // Valid once done.
  const WebResponse& response() const noexcept { return m_response; }
  // A completed request with a 2xx status.
  bool succeeded() const noexcept { return m_done && m_response.completed && m_response.status / 100 == 2; }
  // Gives the request up: it is done at once with the error "Request aborted", the transport
  // is told to stop, and an answer that comes later is dropped.
  void Abort();
  // Called once on the main thread when the request is done (at once when it already is).
  void OnDone(std::function<void()> done);

 private:
  friend class WebRequest;
  void Finish();
  std::function<void()> m_onDone;
  Quillarc::Framework::CancellationTokenSource m_abort;
  WebRequestData m_request;
  WebResponse m_response;
  bool m_done = false;
};

class WebRequest {
 public:
  using Respond = std::function<void(WebResponse)>;
  // Called on the main thread; answers once through respond, from any thread, now or later.
  using Transport = std::function<void(const WebRequestData& request, Respond respond)>;

  static std::shared_ptr<WebRequestOperation> Send(WebRequestData request);
  static std::shared_ptr<WebRequestOperation> Get(std::string url) {
    WebRequestData request;
    request.url = std::move(url);
    return Send(std::move(request));
  }
  static void SetTransport(Transport transport);
  static bool HasTransport();
};

}  // namespace Platform
