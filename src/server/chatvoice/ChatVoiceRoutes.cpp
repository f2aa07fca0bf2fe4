// The chat-and-voice service's REST API (/chatvoice/v1): OAuth 2.0 tokens (RFC 6749 with the
// proof key of RFC 7636, form-encoded as the standard has them), the signed-in user, lobbies
// and rich presence. The gateway socket (/chatvoice/v1/gateway) is accepted by the server.

#include "server/chatvoice/ChatVoiceRoutes.hpp"

#include "platform/net/JsonRead.hpp"
#include "platform/net/Url.hpp"
#include "server/http/ApiError.hpp"
#include "server/http/Routes.hpp"

namespace Server {

namespace Json = Platform::Net::Json;
using nlohmann::json;
using Platform::Net::HttpResponse;
using Platform::Net::JsonResponse;

namespace {

// Turns an OAuthError from the service into the "error" and "error_description" body, with the
// status the error itself carries. The token handlers catch only this type, so an ApiError thrown
// in the same handler passes through them untouched.
HttpResponse OAuthAnswer(const OAuthError& error) {
  return JsonResponse(error.Status(), json{{"error", error.Code()}, {"error_description", error.what()}}.dump());
}

HttpResponse TokenAnswer(const ChatVoiceService::TokenSet& set) {
  json body{{"access_token", set.accessToken}, {"token_type", "Bearer"}, {"expires_in", set.expiresIn}, {"scope", set.scope}};
  // The key is left out when the set has no refresh token, so a client can test for its presence
  // instead of for an empty text.
  if (!set.refreshToken.empty()) body["refresh_token"] = set.refreshToken;
  HttpResponse response = JsonResponse(200, body.dump());
  // Tokens are never kept on the way.
  response.headers.Set("Cache-Control", "no-store");
  return response;
}

// The parameters of a form-encoded body.
std::map<std::string, std::string> FormOf(const Request& request) {
  std::map<std::string, std::string> form;
  // A form body has the syntax of a query string, so the leading "?" lets the URL parser read it.
  // A value that cannot be decoded is kept as it was sent, leaving the service to refuse it.
  for (const auto& [name, value] : Platform::Net::ParseQuery("?" + request.body)) {
    auto decoded = Platform::Net::PercentDecode(value, true);
    form[name] = decoded.value_or(value);
  }
  return form;
}

// A missing field reads as empty, so the service judges an absent and an empty parameter alike and
// the refusal comes from one place.
std::string Field(const std::map<std::string, std::string>& form, const char* name) {
  auto found = form.find(name);
  return found == form.end() ? std::string() : found->second;
}

// A request with no bearer and one whose token leads to no user get the same answer. The handlers
// that need a user call this before they read the body or the lobby id, so an unknown caller
// learns nothing of what else was wrong.
ChatVoiceService::UserInfo RequireUser(const ChatVoiceService& service, const Request& request) {
  auto bearer = request.Bearer();
  auto user = bearer ? service.UserOf(*bearer) : std::nullopt;
  if (!user) throw ApiError(Grpc::Unauthenticated, "Auth token invalid");
  return *user;
}

// stoull throws on text that does not start as a number and on a value past 64 bits, and at()
// throws when the parameter is absent. All of these become InvalidArgument here.
std::uint64_t LobbyIdOf(const Request& request) {
  try {
    return std::stoull(request.params.at("id"));
  } catch (...) {
    throw ApiError(Grpc::InvalidArgument, "invalid lobby id");
  }
}

}  // namespace

// The handlers keep a reference to the service, so it must outlive the router. The three oauth2
// routes answer an OAuthError in the OAuth form, while the other routes let ApiError go to the
// router's caller.
void RegisterChatVoiceRoutes(Router& router, ChatVoiceService& service) {
  router.Add("POST", "/chatvoice/v1/oauth2/token/provisional", [&service](Request& request) {
    json body = JsonBody(request);
    try {
      if (Json::String(body, "external_auth_type") != "OIDC")
        throw OAuthError(400, "invalid_request", "external_auth_type must be OIDC");
      // The service finds or makes the user behind the identity token, so the same account comes
      // back as the same user on its next sign-in.
      return TokenAnswer(service.ProvisionalToken(Json::String(body, "external_auth_token"), Json::String(body, "client_id")));
    } catch (const OAuthError& error) {
      return OAuthAnswer(error);
    }
  });
  router.Add("POST", "/chatvoice/v1/oauth2/authorize", [&service](Request& request) {
    json body = JsonBody(request);
    try {
      if (Json::String(body, "response_type") != "code") throw OAuthError(400, "unsupported_response_type", "only code");
      // Kept in a variable because it is used twice: the code is bound to it in Authorize, and the
      // answer hands it back beside the code, as JSON and not as an HTTP redirect.
      const std::string redirect = Json::String(body, "redirect_uri");
      std::string code = service.Authorize(request.Bearer().value_or(""), Json::String(body, "client_id"),
                                           Json::String(body, "code_challenge"), Json::String(body, "code_challenge_method"),
                                           redirect, Json::String(body, "scope"));
      return JsonResponse(200, json{{"code", code}, {"redirect_uri", redirect}}.dump());
    } catch (const OAuthError& error) {
      return OAuthAnswer(error);
    }
  });
  router.Add("POST", "/chatvoice/v1/oauth2/token", [&service](Request& request) {
    // This endpoint reads a form, unlike the two above, which take JSON.
    const auto form = FormOf(request);
    try {
      const std::string grant = Field(form, "grant_type");
      // Each grant reads only its own fields. A grant_type that is missing or unknown falls
      // through both tests to the error below.
      if (grant == "authorization_code")
        return TokenAnswer(service.ExchangeCode(Field(form, "code"), Field(form, "code_verifier"), Field(form, "redirect_uri"),
                                                Field(form, "client_id")));
      if (grant == "refresh_token") return TokenAnswer(service.Refresh(Field(form, "refresh_token"), Field(form, "client_id")));
      throw OAuthError(400, "unsupported_grant_type", "grant_type must be authorization_code or refresh_token");
    } catch (const OAuthError& error) {
      return OAuthAnswer(error);
    }
  });
  router.Add("GET", "/chatvoice/v1/users/@me", [&service](Request& request) {
    auto user = RequireUser(service, request);
    // The id goes out as text, since a JSON reader that holds numbers as doubles would round a
    // 64-bit id above 2^53.
    return JsonResponse(200, json{{"id", std::to_string(user.id)}, {"username", user.username}}.dump());
  });
  router.Add("PUT", "/chatvoice/v1/users/@me/activity", [&service](Request& request) {
    auto user = RequireUser(service, request);
    service.SetActivity(user, JsonBody(request));
    return HttpResponse{204, {}, {}};
  });
  router.Add("PUT", "/chatvoice/v1/lobbies", [&service](Request& request) {
    auto user = RequireUser(service, request);
    json body = JsonBody(request);
    // Metadata that is absent counts as an empty object. The secret goes on unchecked here, as the
    // service tests its length.
    json lobby = service.CreateOrJoinLobby(user, Json::String(body, "secret"), body.value("metadata", json::object()),
                                           body.value("member_metadata", json::object()));
    return JsonResponse(200, lobby.dump());
  });
  router.Add("GET", "/chatvoice/v1/lobbies/{id}", [&service](Request& request) {
    auto user = RequireUser(service, request);
    return JsonResponse(200, service.Lobby(user, LobbyIdOf(request)).dump());
  });
  router.Add("DELETE", "/chatvoice/v1/lobbies/{id}/members/@me", [&service](Request& request) {
    auto user = RequireUser(service, request);
    // LeaveLobby throws when the caller is not a member, so the 204 below means that a membership
    // really ended.
    service.LeaveLobby(user, LobbyIdOf(request));
    return HttpResponse{204, {}, {}};
  });
}

}  // namespace Server
