/*
 * Hands requests to the current engine's transport and brings each answer back through the main
 * thread's queue. The caller and the respond function share the operation, so it survives a caller
 * that lets go of it. An answer and Abort compete for m_done: the first one sets the response and
 * runs the callback through Finish.
 */
#include "platform/engine/web/WebRequest.hpp"

#include <algorithm>
#include <cctype>
#include <utility>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {

struct WebTransport {
  WebRequest::Transport transport;
};

const EngineLocal<WebTransport> s_transport;

}  // namespace

void WebRequest::SetTransport(Transport transport) { s_transport.Get().transport = std::move(transport); }

bool WebRequest::HasTransport() {
  const WebTransport* slot = s_transport.Find();
  return slot && slot->transport;
}

std::shared_ptr<WebRequestOperation> WebRequest::Send(WebRequestData request) {
  auto operation = std::make_shared<WebRequestOperation>();
  operation->m_request = std::move(request);
  // Replaces whatever token the caller put in, so that Abort reaches the transport.
  operation->m_request.aborted = operation->m_abort.Token();
  Engine* engine = Engine::Current();
  if (!engine) {
    // Without an engine there is no queue to post to, so the operation comes back already done.
    operation->m_response.error = "No engine";
    operation->m_done = true;
    return operation;
  }
  MainThreadQueue& queue = engine->mainThreadQueue();
  // The answer lands on the main thread whichever thread gave it.
  Respond respond = [operation, &queue](WebResponse response) {
    queue.Post([operation, response = std::move(response)]() mutable {
      if (operation->m_done) return;  // aborted meanwhile
      operation->m_response = std::move(response);
      operation->Finish();
    });
  };
  const WebTransport* slot = s_transport.Find();
  if (!slot || !slot->transport) {
    // Even this failure goes through the queue, so the caller can still attach OnDone before it
    // lands.
    respond(WebResponse{false, 0, "", "No network transport"});
    return operation;
  }
  // The request is passed by reference into the operation, which respond keeps alive; a transport
  // that lets go of respond must not go on using it.
  slot->transport(operation->m_request, std::move(respond));
  return operation;
}

void WebRequestOperation::Abort() {
  if (m_done) return;
  m_response = WebResponse{false, 0, "", "Request aborted", {}};
  // Finishing comes before the cancel, so whatever the cancellation sets off finds the operation
  // already done.
  Finish();
  m_abort.Cancel();
}

void WebRequestOperation::Finish() {
  m_done = true;
  if (auto done = std::exchange(m_onDone, nullptr)) done();
}

void WebRequestOperation::OnDone(std::function<void()> done) {
  if (!done) return;
  // There is one callback slot: a second OnDone before the end replaces the first.
  if (m_done)
    done();
  else
    m_onDone = std::move(done);
}

std::optional<std::string> WebResponse::Header(std::string_view name) const {
  // std::tolower is undefined for negative values, hence the casts to unsigned char.
  const auto same = [](char a, char b) { return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b)); };
  for (const auto& [key, value] : headers)
    if (key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), same)) return value;
  return std::nullopt;
}

}  // namespace Platform
