#pragma once
// The REST surfaces of the embedded back-end, one registration per surface.

#include "server/http/Router.hpp"
#include "server/ServerContext.hpp"

namespace Server {

void RegisterAccountRoutes(Router& router, ServerContext& server);
void RegisterRpcRoutes(Router& router, ServerContext& server);
void RegisterFriendRoutes(Router& router, ServerContext& server);
void RegisterStorageRoutes(Router& router, ServerContext& server);
void RegisterIdentityRoutes(Router& router, ServerContext& server);
void RegisterIdentityFunctionRoutes(Router& router, ServerContext& server);
void RegisterLiveOpsRoutes(Router& router, ServerContext& server);
void RegisterAnalyticsRoutes(Router& router, ServerContext& server);
void RegisterStaticRoutes(Router& router, ServerContext& server);
void RegisterShortLinkRoutes(Router& router, ServerContext& server);

// A JSON object body, or ApiError 3 for anything else.
nlohmann::json JsonBody(const Request& request);

}  // namespace Server
