/*
 * Looks up query values and Authorization credentials on demand; a missing header or another
 * scheme gives nullopt.
 */
#include "server/http/Request.hpp"

#include "platform/net/Base64.hpp"

namespace Server {

std::optional<std::string> Request::Query(std::string_view name) const {
  // The first match wins: a=1&a=2 gives "1" for a.
  for (const auto& [key, value] : query)
    if (key == name) return value;
  return std::nullopt;
}

std::vector<std::string> Request::QueryAll(std::string_view name) const {
  std::vector<std::string> out;
  for (const auto& [key, value] : query)
    if (key == name) out.push_back(value);
  return out;
}

std::optional<std::string> Request::Bearer() const {
  auto header = headers.Get("Authorization");
  // "Bearer " is 7 characters, so a header with no token after it gives nullopt.
  if (!header || header->size() <= 7 || !Platform::Net::EqualsIgnoreCase(header->substr(0, 7), "Bearer ")) return std::nullopt;
  return header->substr(7);
}

std::optional<std::string> Request::BasicUser() const {
  auto header = headers.Get("Authorization");
  if (!header || header->size() <= 6 || !Platform::Net::EqualsIgnoreCase(header->substr(0, 6), "Basic ")) return std::nullopt;
  auto decoded = Platform::Net::Base64Decode(header->substr(6));
  if (!decoded) return std::nullopt;
  // Without a colon, find returns npos and the whole text is the user; "ann:x:y" gives "ann".
  return decoded->substr(0, decoded->find(':'));
}

}  // namespace Server
