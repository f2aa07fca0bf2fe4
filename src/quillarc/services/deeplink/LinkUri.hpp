#pragma once
// A link taken apart as the deep-link system reads it: any scheme, a host, an optional port,
// a path and a query, with form-encoded query values (space as "+").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Quillarc::Framework::Systems::DeepLink {

struct LinkUri {
  using Parameters = std::vector<std::pair<std::string, std::string>>;

  std::string scheme;  // lower case
  std::string host;
  std::optional<std::uint16_t> port;
  std::string path;   // "" or beginning with "/"
  std::string query;  // without the "?"

  // None for text that is not scheme://host[:port][path][?query][#fragment].
  static std::optional<LinkUri> Parse(std::string_view text);
  // scheme://host[:port]path?query ("/" for an empty path).
  std::string ToString(bool withPort = true) const;
};

// Decoded names and values in the order of the text; a malformed escape keeps its text.
LinkUri::Parameters ParseQuery(std::string_view query);
// UTF-8 bytes, space as "+", unreserved characters as they are, the rest as %XX.
std::string FormEncode(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix);
bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix);
std::string Lower(std::string text);

}  // namespace Quillarc::Framework::Systems::DeepLink
