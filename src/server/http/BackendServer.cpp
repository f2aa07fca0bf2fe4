#include "server/http/BackendServer.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/net/Url.hpp"
#include "server/http/ApiError.hpp"
#include "server/http/MessageBounds.hpp"
#include "server/http/Routes.hpp"

namespace Server {

using Platform::Net::HttpRequest;
using Platform::Net::HttpResponse;

BackendServer::BackendServer(ServerOptions options) : m_context(std::move(options)) {
  RegisterAccountRoutes(m_router, m_context);
  RegisterRpcRoutes(m_router, m_context);
  RegisterFriendRoutes(m_router, m_context);
  RegisterStorageRoutes(m_router, m_context);
  RegisterLiveOpsRoutes(m_router, m_context);
  RegisterAnalyticsRoutes(m_router, m_context);
  RegisterStaticRoutes(m_router, m_context);
  RegisterIdentityRoutes(m_router, m_context);
  RegisterShortLinkRoutes(m_router, m_context);
  // The connectivity probe: an empty 204, as the monitor wants it.
  m_router.Add("*", "/healthcheck", [](Request&) { return HttpResponse{204, {}, {}}; });
  // Last: its pattern takes any three segments.
  RegisterIdentityFunctionRoutes(m_router, m_context);
}

HttpResponse BackendServer::Handle(const HttpRequest& raw) {
  if (raw.body.size() > m_context.Options().maxBodyBytes) {
    HttpResponse response = ErrorResponse(Grpc::InvalidArgument, "Request body too large");
    response.status = 413;
    return response;
  }
  if (!NestsWithin(raw.body)) return ErrorResponse(Grpc::InvalidArgument, "Request body too deeply nested");
  auto path = Platform::Net::TargetPath(raw.url);
  if (!path || path->empty() || path->front() != '/') return ErrorResponse(Grpc::InvalidArgument, "Malformed path");
  Request request;
  request.method = raw.method == "HEAD" ? "GET" : raw.method;
  request.path = *path;
  request.query = Platform::Net::ParseQuery(raw.url);
  request.headers = raw.headers;
  request.body = raw.body;
  HttpResponse response;
  try {
    auto answer = m_router.Dispatch(request);
    response = answer ? std::move(*answer) : ErrorResponse(Grpc::NotFound, "Not Found");
    // Answered once what it wrote is on disk; the requests committing meanwhile share the sync.
    m_context.Db().WaitDurable();
  } catch (const ApiError& e) {
    response = ErrorResponse(e);
  } catch (const nlohmann::json::exception& e) {
    Platform::Console::LogWarning(std::string("[Server] A malformed request was refused: ") + e.what());
    response = ErrorResponse(Grpc::InvalidArgument, "Malformed request");
  } catch (const std::exception& e) {
    Platform::Console::LogError("[Server] " + request.method + " " + request.path + " failed: " + e.what());
    response = ErrorResponse(Grpc::Internal, "Internal error");
  }
  if (raw.method == "HEAD") response.body.clear();
  return response;
}

Platform::Tasks::Task<HttpResponse> BackendServer::HandleAsync(HttpRequest request) {
  // Handlers touch the store: keep them off the transport's I/O thread.
  return Platform::Tasks::Task<>::Run([this, request = std::move(request)] { return Handle(request); });
}

Platform::Net::WebSocketAcceptance BackendServer::AcceptWebSocket(const HttpRequest& upgrade) {
  auto path = Platform::Net::TargetPath(upgrade.url);
  if (!path || *path != "/ws") return {ErrorResponse(Grpc::NotFound, "Not Found"), nullptr};
  std::string token, lang = "en";
  bool appearOnline = false;
  for (const auto& [name, value] : Platform::Net::ParseQuery(upgrade.url)) {
    if (name == "token") token = value;
    if (name == "lang") lang = value;
    if (name == "status") appearOnline = value == "true";
  }
  auto session = m_context.Sessions().Verify(token);
  if (!session) return {ErrorResponse(Grpc::Unauthenticated, "Auth token invalid"), nullptr};
  return {std::nullopt, [this, claims = *session, appearOnline, lang](std::shared_ptr<Platform::Net::IWebSocket> socket) {
            return m_context.Realtime().Open(std::move(socket), claims, appearOnline, lang);
          }};
}

}  // namespace Server
