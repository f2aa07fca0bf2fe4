// Remote procedures over REST: POST /v2/rpc/{id} with the payload as a JSON string (raw with
// ?unwrap), GET /v2/rpc/{id} without one.

#include "server/http/ApiError.hpp"
#include "server/http/JsonText.hpp"
#include "server/accounts/Auth.hpp"
#include "server/http/Routes.hpp"

namespace Server {

using nlohmann::json;
using Platform::Net::HttpResponse;

namespace {

HttpResponse CallRpc(ServerContext& server, Request& request) {
  // Comes first, so the body is not parsed for a request whose session is refused.
  SessionClaims session = Auth::RequireSession(server, request);
  bool unwrap = request.HasQuery("unwrap");
  std::string payload;
  // A GET, or a POST with an empty body, leaves the payload empty, which Payload() reads as an
  // empty object.
  if (request.method == "POST" && !request.body.empty()) {
    if (unwrap) {
      payload = request.body;
    } else {
      // With exceptions off, bad JSON comes back as a discarded value and is answered with the
      // protocol's own error.
      auto body = json::parse(request.body, nullptr, false);
      if (body.is_discarded()) throw ApiError(Grpc::InvalidArgument, "Malformed JSON body.");
      if (!body.is_string())
        throw ApiError(Grpc::InvalidArgument,
                       std::string("json: cannot unmarshal ") + (body.is_object() ? "object" : body.type_name()) +
                           " into Go value of type string");
      // Takes off one layer of quoting: the body "{\"a\":1}", quotes included, hands the procedure
      // {"a":1}.
      payload = body.get<std::string>();
    }
  }
  std::string result = server.CallProcedure(session, request.params.at("id"), payload);
  if (unwrap) return Platform::Net::JsonResponse(200, result);
  // The result travels as a string, not as nested JSON: {"ok":true} is answered as
  // {"payload":"{\"ok\":true}"}.
  std::string answer = R"({"payload":)";
  AppendJsonString(answer, result);
  answer += '}';
  return Platform::Net::JsonResponse(200, std::move(answer));
}

}  // namespace

void RegisterRpcRoutes(Router& router, ServerContext& server) {
  // Holds the server by reference, so the context must outlive the router's handlers.
  auto handler = [&server](Request& request) { return CallRpc(server, request); };
  router.Add("POST", "/v2/rpc/{id}", handler);
  router.Add("GET", "/v2/rpc/{id}", handler);
}

}  // namespace Server
