#pragma once
// Routes of the REST surfaces: method and path pattern ("/v2/rpc/{id}") to a handler that
// runs on a worker thread and answers synchronously.

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpMessages.hpp"
#include "server/http/Request.hpp"

namespace Server {

using RouteHandler = std::function<Platform::Net::HttpResponse(Request&)>;

class Router {
 public:
  // method "*" matches any.
  void Add(std::string method, std::string pattern, RouteHandler handler);
  // None when no route's path matches; 405 when a path matches with another method.
  std::optional<Platform::Net::HttpResponse> Dispatch(Request& request) const;

 private:
  struct Route {
    std::string method;
    std::vector<std::string> segments;
    RouteHandler handler;
  };
  std::vector<Route> m_routes;
};

}  // namespace Server
