#pragma once
// The embedded back-end: the game back-end's REST API and socket, the live-operations API, and
// the identity platform's REST API and functions, behind one IHttpHandler, so the loopback
// HTTP server and the in-process transport both reach it.

#include <memory>
#include <string>

#include "platform/net/IHttpHandler.hpp"
#include "server/chatvoice/ChatVoiceService.hpp"
#include "server/http/Router.hpp"
#include "server/ServerContext.hpp"

namespace Server {

class BackendServer final : public Platform::Net::IHttpHandler, public std::enable_shared_from_this<BackendServer> {
 public:
  explicit BackendServer(ServerOptions options);

  Platform::Tasks::Task<Platform::Net::HttpResponse> HandleAsync(Platform::Net::HttpRequest request) override;
  Platform::Tasks::Task<Platform::Net::HttpResponse> HandleHere(Platform::Net::HttpRequest request) override;
  Platform::Net::WebSocketAcceptance AcceptWebSocket(const Platform::Net::HttpRequest& upgrade) override;

  // Synchronously, on the calling thread.
  Platform::Net::HttpResponse Handle(const Platform::Net::HttpRequest& request);

  ServerContext& Context() noexcept { return m_context; }
  const ServerContext& Context() const noexcept { return m_context; }
  ChatVoiceService& ChatVoice() noexcept { return *m_chatVoice; }

 private:
  struct Answer {
    Platform::Net::HttpResponse response;
    bool durable = false;  // answered only once the store's commits so far are on disk
  };
  Answer Dispatch(const Platform::Net::HttpRequest& request);
  // The request handled on this thread; its answer once what it wrote is on disk.
  Platform::Tasks::Task<Platform::Net::HttpResponse> Answered(const Platform::Net::HttpRequest& request,
                                                              bool onServerThread);
  static Platform::Net::HttpResponse Unsynced(const std::string& what);

  ServerContext m_context;
  std::shared_ptr<ChatVoiceService> m_chatVoice;
  Router m_router;
};

}  // namespace Server
