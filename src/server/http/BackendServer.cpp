#include "server/http/BackendServer.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/net/TaskCore.hpp"
#include "platform/net/Url.hpp"
#include "server/chatvoice/ChatVoiceRoutes.hpp"
#include "server/http/ApiError.hpp"
#include "server/http/MessageBounds.hpp"
#include "server/http/Routes.hpp"

namespace Server {

using Platform::Net::HttpRequest;
using Platform::Net::HttpResponse;

BackendServer::BackendServer(ServerOptions options)
    : m_context(std::move(options)), m_chatVoice(std::make_shared<ChatVoiceService>(m_context)) {
  m_chatVoice->FollowParties();
  RegisterAccountRoutes(m_router, m_context);
  RegisterRpcRoutes(m_router, m_context);
  RegisterFriendRoutes(m_router, m_context);
  RegisterStorageRoutes(m_router, m_context);
  RegisterLiveOpsRoutes(m_router, m_context);
  RegisterAnalyticsRoutes(m_router, m_context);
  RegisterStaticRoutes(m_router, m_context);
  RegisterIdentityRoutes(m_router, m_context);
  RegisterShortLinkRoutes(m_router, m_context);
  RegisterChatVoiceRoutes(m_router, *m_chatVoice);
  m_context.OnAccountGone([voice = std::weak_ptr<ChatVoiceService>(m_chatVoice)](const std::string& accountId) {
    if (auto service = voice.lock()) service->AccountGone(accountId);
  });
  // The connectivity probe: an empty 204, as the monitor wants it.
  m_router.Add("*", "/healthcheck", [](Request&) { return HttpResponse{204, {}, {}}; });
  // Last: its pattern takes any three segments.
  RegisterIdentityFunctionRoutes(m_router, m_context);
}

BackendServer::Answer BackendServer::Dispatch(const HttpRequest& raw) {
  if (raw.body.size() > m_context.Options().maxBodyBytes) {
    HttpResponse response = ErrorResponse(Grpc::InvalidArgument, "Request body too large");
    response.status = 413;
    return {std::move(response), false};
  }
  if (!NestsWithin(raw.body)) return {ErrorResponse(Grpc::InvalidArgument, "Request body too deeply nested"), false};
  auto path = Platform::Net::TargetPath(raw.url);
  if (!path || path->empty() || path->front() != '/') return {ErrorResponse(Grpc::InvalidArgument, "Malformed path"), false};
  Request request;
  request.method = raw.method == "HEAD" ? "GET" : raw.method;
  request.path = *path;
  request.query = Platform::Net::ParseQuery(raw.url);
  request.headers = raw.headers;
  request.body = raw.body;
  Answer answer;
  try {
    auto routed = m_router.Dispatch(request);
    answer.response = routed ? std::move(*routed) : ErrorResponse(Grpc::NotFound, "Not Found");
    // Answered once what it wrote is on disk; the requests committing meanwhile share the sync.
    answer.durable = true;
  } catch (const ApiError& e) {
    answer.response = ErrorResponse(e);
  } catch (const nlohmann::json::exception& e) {
    Platform::Console::LogWarning(std::string("[Server] A malformed request was refused: ") + e.what());
    answer.response = ErrorResponse(Grpc::InvalidArgument, "Malformed request");
  } catch (const std::exception& e) {
    Platform::Console::LogError("[Server] " + request.method + " " + request.path + " failed: " + e.what());
    answer.response = ErrorResponse(Grpc::Internal, "Internal error");
  }
  if (raw.method == "HEAD") answer.response.body.clear();
  return answer;
}

HttpResponse BackendServer::Unsynced(const std::string& what) {
  Platform::Console::LogError("[Server] " + what + " failed: the store could not make its writes durable");
  return ErrorResponse(Grpc::Internal, "Internal error");
}

HttpResponse BackendServer::Handle(const HttpRequest& raw) {
  const Database::Ticket ticket = m_context.Db().Start();
  Answer answer = Dispatch(raw);
  if (!answer.durable) return answer.response;
  try {
    m_context.Db().WaitDurable(ticket);
  } catch (const DatabaseError&) {
    return Unsynced(raw.method + " " + raw.url);
  }
  return answer.response;
}

Platform::Tasks::Task<HttpResponse> BackendServer::HandleAsync(HttpRequest request) {
  // Handlers touch the store: keep them off the transport's I/O thread.
  return Platform::Tasks::Task<>::Run([this, request = std::move(request)] { return Answered(request, false); });
}

Platform::Tasks::Task<HttpResponse> BackendServer::HandleHere(HttpRequest request) {
  // The server's thread answers what needs nothing of the store's writer; a request that
  // would wait for it starts again on the pool, so its neighbours on this thread do not wait
  // with it.
  try {
    Database::NoWaiting here;
    return Answered(request, true);
  } catch (const StoreWouldWait&) {
  }
  return HandleAsync(std::move(request));
}

Platform::Tasks::Task<HttpResponse> BackendServer::Answered(const HttpRequest& request, bool onServerThread) {
  const Database::Ticket ticket = m_context.Db().Start();
  Answer answer = Dispatch(request);
  // What used no store (the health check) has no sync of anyone's to wait for.
  if (!answer.durable || !Database::UsedSince(ticket))
    return Platform::Tasks::Task<HttpResponse>::FromResult(std::move(answer.response));
  // Most requests (every read) find nothing left to sync: answered here, with no hand-off.
  if (auto durable = m_context.Db().DurableNow(ticket))
    return Platform::Tasks::Task<HttpResponse>::FromResult(
        *durable ? std::move(answer.response) : Unsynced(request.method + " " + request.url));
  // The answer waits for its sync without a thread. Whoever awaits it goes on in the pool,
  // never on the thread that syncs, except the loopback server, which only hands it on.
  Platform::Tasks::TaskCompletionSource<HttpResponse> done(
      onServerThread ? Platform::Tasks::TaskCreationOptions::None
                     : Platform::Tasks::TaskCreationOptions::RunContinuationsAsynchronously);
  auto wait = [this, ticket, done, what = request.method + " " + request.url,
               response = std::move(answer.response)]() mutable {
    m_context.Db().WhenDurable(ticket, [done, what = std::move(what), response = std::move(response)](bool durable) mutable {
      done.TrySetResult(durable ? std::move(response) : Unsynced(what));
    });
  };
  // The sync it may have to make goes to the pool: a server's thread has other connections.
  if (onServerThread)
    Platform::Tasks::Task<>::Run(std::move(wait));
  else
    wait();
  return done.Task();
}

Platform::Net::WebSocketAcceptance BackendServer::AcceptWebSocket(const HttpRequest& upgrade) {
  auto path = Platform::Net::TargetPath(upgrade.url);
  if (path && *path == "/chatvoice/v1/gateway") {
    auto bearer = upgrade.headers.Get("Authorization");
    std::string token = bearer && bearer->rfind("Bearer ", 0) == 0 ? bearer->substr(7) : std::string();
    auto user = m_chatVoice->UserOf(token);
    if (!user) return {ErrorResponse(Grpc::Unauthenticated, "Auth token invalid"), nullptr};
    return {std::nullopt, [service = m_chatVoice, user = *user](std::shared_ptr<Platform::Net::IWebSocket> socket) {
              return service->Open(std::move(socket), user);
            }};
  }
  if (!path || *path != "/ws") return {ErrorResponse(Grpc::NotFound, "Not Found"), nullptr};
  // The sockets hold their transport and it this server: the last of them may go in the hub's work.
  m_context.Realtime().HoldServer(weak_from_this());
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
