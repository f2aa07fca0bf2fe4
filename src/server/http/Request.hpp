#pragma once
// One REST request as a route handler sees it: decoded path, path parameters, query, headers
// and body, with the credentials it carries.

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/net/HttpMessages.hpp"
#include "platform/net/Url.hpp"

namespace Server {

struct Request {
  std::string method;
  std::string path;
  Platform::Net::QueryParameters query;
  Platform::Net::HttpHeaders headers;
  std::string body;
  std::map<std::string, std::string> params;  // {name} segments of the route

  std::optional<std::string> Query(std::string_view name) const;
  std::vector<std::string> QueryAll(std::string_view name) const;
  bool HasQuery(std::string_view name) const { return Query(name).has_value(); }
  // The token of "Authorization: Bearer <token>".
  std::optional<std::string> Bearer() const;
  // The user part of "Authorization: Basic base64(user:password)".
  std::optional<std::string> BasicUser() const;
};

}  // namespace Server
