/*
 * Splits absolute URLs into checked parts and converts query strings both ways. Parse lowercases
 * the scheme and takes the port from DefaultPort, whose 0 marks an unknown scheme; HostHeader uses
 * the same table to leave a default port out. BuildQuery, ParseQuery and TargetPath share one pair
 * of percent encoder and decoder. No state is kept between calls, and malformed text comes back as
 * an empty optional or, in ParseQuery, in its raw form.
 */
#include "platform/net/Url.hpp"

#include <cctype>
#include <charconv>

namespace Platform::Net {

namespace {

std::uint16_t DefaultPort(std::string_view scheme) {
  if (scheme == "http" || scheme == "ws") return 80;
  if (scheme == "https" || scheme == "wss") return 443;
  return 0;
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

}  // namespace

// An IPv6 host is stored without brackets and gets them back here, or its colons would read as a
// port: ::1 with http and port 8080 gives [::1]:8080.
std::string Url::HostHeader() const {
  std::string out = host.find(':') != std::string::npos ? "[" + host + "]" : host;
  if (port != DefaultPort(scheme)) out += ":" + std::to_string(port);
  return out;
}

std::optional<Url> Url::Parse(std::string_view text) {
  Url url;
  auto schemeEnd = text.find("://");
  if (schemeEnd == std::string_view::npos) return std::nullopt;
  url.scheme = std::string(text.substr(0, schemeEnd));
  for (char& c : url.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  url.port = DefaultPort(url.scheme);
  if (url.port == 0) return std::nullopt;
  std::string_view rest = text.substr(schemeEnd + 3);
  auto targetStart = rest.find_first_of("/?");
  std::string_view authority = rest.substr(0, targetStart);
  if (targetStart != std::string_view::npos) {
    url.target = std::string(rest.substr(targetStart));
    // The target on a request line begins with a slash, so ?q=1 becomes /?q=1.
    if (url.target.front() == '?') url.target.insert(url.target.begin(), '/');
  }
  if (authority.find('@') != std::string_view::npos) return std::nullopt;
  std::string_view portText;
  if (!authority.empty() && authority.front() == '[') {
    auto close = authority.find(']');
    if (close == std::string_view::npos) return std::nullopt;
    url.host = std::string(authority.substr(1, close - 1));
    std::string_view after = authority.substr(close + 1);
    if (!after.empty()) {
      if (after.front() != ':') return std::nullopt;
      portText = after.substr(1);
    }
  } else {
    // The first colon splits, so an unbracketed IPv6 host fails: ::1 leaves an empty host, and
    // fe80::1 leaves the port text :1, which is no number.
    auto colon = authority.find(':');
    url.host = std::string(authority.substr(0, colon));
    if (colon != std::string_view::npos) portText = authority.substr(colon + 1);
  }
  if (url.host.empty()) return std::nullopt;
  // A colon with nothing after it enters here too, and from_chars fails on the empty text; without
  // the second test it would pass with the default port.
  if (!portText.empty() || authority.ends_with(':')) {
    unsigned value = 0;
    auto [end, error] = std::from_chars(portText.data(), portText.data() + portText.size(), value);
    if (error != std::errc{} || end != portText.data() + portText.size() || value == 0 || value > 65535)
      return std::nullopt;
    url.port = static_cast<std::uint16_t>(value);
  }
  // A space or a line break in the target would end it early on the request line it is written to.
  for (char c : url.target)
    if (static_cast<unsigned char>(c) <= 0x20 || c == 0x7f) return std::nullopt;
  return url;
}

bool IsLoopbackHost(std::string_view host) noexcept {
  if (host == "localhost" || host == "::1") return true;
  if (!host.starts_with("127.")) return false;
  int parts = 0;
  std::size_t i = 0;
  // The <= lets a trailing dot yield one more, empty part, so 127.0.0.1. is refused; 127.1 fails
  // later with its two parts instead of four.
  while (i <= host.size()) {
    std::size_t end = host.find('.', i);
    if (end == std::string_view::npos) end = host.size();
    std::string_view part = host.substr(i, end - i);
    unsigned value = 0;
    auto [p, error] = std::from_chars(part.data(), part.data() + part.size(), value);
    if (part.empty() || error != std::errc{} || p != part.data() + part.size() || value > 255) return false;
    ++parts;
    i = end + 1;
  }
  return parts == 4;
}

std::string PercentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  // Unsigned, so bytes above 0x7F still give table indexes from 0 to 15: 0xC3 becomes %C3.
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

std::optional<std::string> PercentDecode(std::string_view text, bool plusAsSpace) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '%') {
      // Two digits must follow: in a%4 the sign is at i = 1, and 1 + 2 reaches the size of 3, so
      // the text is malformed.
      if (i + 2 >= text.size()) return std::nullopt;
      int hi = HexValue(text[i + 1]);
      int lo = HexValue(text[i + 2]);
      if (hi < 0 || lo < 0) return std::nullopt;
      out += static_cast<char>(hi * 16 + lo);
      i += 2;
    } else if (c == '+' && plusAsSpace) {
      out += ' ';
    } else {
      out += c;
    }
  }
  return out;
}

std::string BuildQuery(const QueryParameters& parameters) {
  std::string out;
  for (const auto& [name, value] : parameters) {
    if (!out.empty()) out += '&';
    out += PercentEncode(name);
    out += '=';
    out += PercentEncode(value);
  }
  return out;
}

QueryParameters ParseQuery(std::string_view target) {
  QueryParameters out;
  auto question = target.find('?');
  if (question == std::string_view::npos) return out;
  std::string_view query = target.substr(question + 1);
  if (auto hash = query.find('#'); hash != std::string_view::npos) query = query.substr(0, hash);
  std::size_t i = 0;
  while (i < query.size()) {
    std::size_t end = query.find('&', i);
    if (end == std::string_view::npos) end = query.size();
    // Pairs are split before decoding, so %26 or %3D within a value stays data. a=b=c gives a the
    // value b=c, and a&&b gives a and b with empty values.
    std::string_view pair = query.substr(i, end - i);
    if (!pair.empty()) {
      auto eq = pair.find('=');
      std::string_view name = pair.substr(0, eq);
      std::string_view value = eq == std::string_view::npos ? std::string_view{} : pair.substr(eq + 1);
      out.emplace_back(PercentDecode(name, true).value_or(std::string(name)),
                       PercentDecode(value, true).value_or(std::string(value)));
    }
    i = end + 1;
  }
  return out;
}

std::optional<std::string> TargetPath(std::string_view target) {
  // Cut before decoding, so an encoded %3F stays part of the path.
  std::string_view path = target.substr(0, target.find_first_of("?#"));
  return PercentDecode(path);
}

}  // namespace Platform::Net
