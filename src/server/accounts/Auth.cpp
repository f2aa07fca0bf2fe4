/*
 * Compares the basic-auth user with the server key in constant time, and turns a bearer token into
 * verified session claims. Both checks throw Unauthenticated on failure, so a handler that
 * continues past them has passed.
 */
#include "server/accounts/Auth.hpp"

#include "server/http/ApiError.hpp"
#include "server/store/Crypto.hpp"

namespace Server::Auth {

void RequireServerKey(const ServerContext& server, const Request& request) {
  auto key = request.BasicUser();
  if (!key || !ConstantTimeEquals(*key, server.Options().serverKey))
    throw ApiError(Grpc::Unauthenticated, "Server key invalid");
}

SessionClaims RequireSession(ServerContext& server, const Request& request) {
  auto token = request.Bearer();
  if (!token) throw ApiError(Grpc::Unauthenticated, "Auth token invalid");
  auto claims = server.Sessions().Verify(*token);
  if (!claims) throw ApiError(Grpc::Unauthenticated, "Auth token invalid");
  return *claims;
}

}  // namespace Server::Auth
