#pragma once
// Absolute URLs and query strings, as the clients build them and the server reads them.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Platform::Net {

struct Url {
  std::string scheme;  // "http", "https", "ws", "wss"
  std::string host;
  std::uint16_t port = 0;
  std::string target = "/";  // path and query, as sent on the request line

  bool IsSecure() const noexcept { return scheme == "https" || scheme == "wss"; }
  std::string HostHeader() const;

  // None for anything but scheme://host[:port][/target] with a known scheme and a valid port.
  static std::optional<Url> Parse(std::string_view text);
};

// True for 127.0.0.0/8, ::1 and "localhost": the only hosts plain HTTP may reach.
bool IsLoopbackHost(std::string_view host) noexcept;

// RFC 3986 unreserved characters stay, everything else becomes %XX.
std::string PercentEncode(std::string_view text);
// None on a malformed escape. '+' stays '+' unless plusAsSpace.
std::optional<std::string> PercentDecode(std::string_view text, bool plusAsSpace = false);

using QueryParameters = std::vector<std::pair<std::string, std::string>>;

// "a=1&b=x%20y": names and values percent-encoded, in the given order.
std::string BuildQuery(const QueryParameters& parameters);
// The query part of a target (after '?'); malformed escapes are kept as they came.
QueryParameters ParseQuery(std::string_view target);
// The path part of a target, percent-decoded; none when malformed.
std::optional<std::string> TargetPath(std::string_view target);

}  // namespace Platform::Net
