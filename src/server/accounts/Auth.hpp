#pragma once
// Who a request speaks for: the server key on the authentication calls, the session's bearer
// token everywhere else. Every check fails with the vendor's own 401 answer.

#include "server/http/Request.hpp"
#include "server/ServerContext.hpp"

namespace Server::Auth {

void RequireServerKey(const ServerContext& server, const Request& request);
SessionClaims RequireSession(ServerContext& server, const Request& request);

}  // namespace Server::Auth
