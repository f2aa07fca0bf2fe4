/*
 * Requests are matched segment by segment against the routes in the order they were added, and the
 * first route that fits both path and method runs its handler. Registered patterns and incoming
 * paths are cut by the same splitter, so both follow one rule for slashes. A literal route must
 * therefore be added before a placeholder route of the same length that would also take its path.
 */
#include "server/http/Router.hpp"

#include "server/http/ApiError.hpp"

namespace Server {

namespace {

// Empty pieces are dropped, so "/a//b/" and "a/b" both give {"a", "b"}, and "/" gives no segments.
std::vector<std::string> Split(const std::string& path) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < path.size()) {
    std::size_t end = path.find('/', i);
    if (end == std::string::npos) end = path.size();
    if (end > i) out.push_back(path.substr(i, end - i));
    i = end + 1;
  }
  return out;
}

}  // namespace

void Router::Add(std::string method, std::string pattern, RouteHandler handler) {
  m_routes.push_back(Route{std::move(method), Split(pattern), std::move(handler)});
}

std::optional<Platform::Net::HttpResponse> Router::Dispatch(Request& request) const {
  auto segments = Split(request.path);
  std::string allowed;  // the methods of the routes whose path matched
  for (const auto& route : m_routes) {
    if (route.segments.size() != segments.size()) continue;
    std::map<std::string, std::string> params;
    bool match = true;
    for (std::size_t i = 0; i < segments.size() && match; ++i) {
      const auto& expected = route.segments[i];
      // "{id}" binds the segment under "id"; a bare "{}" is compared as literal text.
      if (expected.size() > 2 && expected.front() == '{' && expected.back() == '}')
        params[expected.substr(1, expected.size() - 2)] = segments[i];
      else
        match = expected == segments[i];
    }
    if (!match) continue;
    if (route.method != "*" && route.method != request.method) {
      if (allowed.find(route.method) == std::string::npos) allowed += (allowed.empty() ? "" : ", ") + route.method;
      continue;
    }
    request.params = std::move(params);
    return route.handler(request);
  }
  if (!allowed.empty()) {
    auto response = ErrorResponse(Grpc::Unimplemented, "Method not allowed");
    response.status = 405;
    response.headers.Set("Allow", allowed);
    return response;
  }
  return std::nullopt;
}

}  // namespace Server
