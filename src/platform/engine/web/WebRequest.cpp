#include "platform/engine/web/WebRequest.hpp"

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
  Engine* engine = Engine::Current();
  if (!engine) {
    operation->m_response.error = "No engine";
    operation->m_done = true;
    return operation;
  }
  MainThreadQueue& queue = engine->mainThreadQueue();
  // The answer lands on the main thread whichever thread gave it.
  Respond respond = [operation, &queue](WebResponse response) {
    queue.Post([operation, response = std::move(response)]() mutable {
      operation->m_response = std::move(response);
      operation->m_done = true;
    });
  };
  const WebTransport* slot = s_transport.Find();
  if (!slot || !slot->transport) {
    respond(WebResponse{false, 0, "", "No network transport"});
    return operation;
  }
  slot->transport(operation->m_request, std::move(respond));
  return operation;
}

}  // namespace Platform
