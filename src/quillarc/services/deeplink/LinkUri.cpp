/*
 * Takes links apart, joins them again, and reads and writes query text in form encoding.
 * LinkUri::Parse leaves host, path and query percent-encoded, so ToString can join them without
 * encoding anything; names and values are decoded only when the query goes through ParseQuery.
 * FormEncode is the way back for a single name or value. The functions share no state.
 */
#include "quillarc/services/deeplink/LinkUri.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>

#include <boost/url.hpp>

namespace Quillarc::Framework::Systems::DeepLink {

namespace {

namespace urls = boost::urls;

// Query text as links carry it, with a "%" that starts no escape kept as a character: a
// malformed escape keeps its text instead of failing the whole query.
std::string EscapeStrayPercents(std::string_view text) {
  const auto hex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // An escape needs both digits: "50%" becomes "50%25" and "%zz" becomes "%25zz", while "%41"
    // passes unchanged. pct_string_view in ParseQuery throws on a malformed escape, so this has to
    // run before it.
    const bool escape = text[i] == '%' && i + 2 < text.size() && hex(text[i + 1]) && hex(text[i + 2]);
    out += text[i] == '%' && !escape ? std::string("%25") : std::string(1, text[i]);
  }
  return out;
}

urls::encoding_opts FormOptions() {
  urls::encoding_opts options;
  options.space_as_plus = true;
  return options;
}

}  // namespace

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  // The size test comes first because std::equal reads as many characters of b as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}

bool StartsWithIgnoreCase(std::string_view text, std::string_view prefix) {
  return text.size() >= prefix.size() && EqualsIgnoreCase(text.substr(0, prefix.size()), prefix);
}

bool EndsWithIgnoreCase(std::string_view text, std::string_view suffix) {
  return text.size() >= suffix.size() && EqualsIgnoreCase(text.substr(text.size() - suffix.size()), suffix);
}

std::optional<LinkUri> LinkUri::Parse(std::string_view text) {
  // parse_uri demands a scheme, so relative text such as "/a?b=1" gives none.
  auto parsed = urls::parse_uri(urls::string_view(text.data(), text.size()));
  if (!parsed) return std::nullopt;
  const urls::url_view& url = *parsed;
  // A link names a host: no user in front of it, a port that is a port.
  if (!url.has_authority() || url.has_userinfo() || url.encoded_host().empty()) return std::nullopt;
  LinkUri uri;
  uri.scheme = Lower(std::string(url.scheme()));
  uri.host = std::string(url.encoded_host());
  if (url.has_port()) {
    const std::string_view digits(url.port().data(), url.port().size());
    unsigned value = 0;
    auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // A colon with nothing after it is refused, and so is 65536, which would wrap to 0 in the cast
    // below.
    if (digits.empty() || error != std::errc() || end != digits.data() + digits.size() || value > 65535) return std::nullopt;
    uri.port = static_cast<std::uint16_t>(value);
  }
  uri.path = std::string(url.encoded_path());
  uri.query = std::string(url.encoded_query());
  return uri;
}

std::string LinkUri::ToString(bool withPort) const {
  std::string text = scheme + "://" + host;
  if (withPort && port) text += ":" + std::to_string(*port);
  // Host h with an empty path and the query a=1 ends in "h/?a=1". A fragment never comes back,
  // since Parse does not keep it.
  text += path.empty() ? "/" : path;
  if (!query.empty()) text += "?" + query;
  return text;
}

LinkUri::Parameters ParseQuery(std::string_view query) {
  LinkUri::Parameters parameters;
  if (!query.empty() && query.front() == '?') query.remove_prefix(1);
  urls::url url;
  url.set_encoded_query(urls::pct_string_view(EscapeStrayPercents(query)));
  for (const urls::param& parameter : url.params(FormOptions())) {
    // Skips the empty piece in "a=1&&b=2". "=x" stays with an empty name, and a bare "flag" gets
    // an empty value.
    if (parameter.key.empty() && !parameter.has_value) continue;
    parameters.emplace_back(parameter.key, parameter.value);
  }
  return parameters;
}

std::string FormEncode(std::string_view text) {
  // A literal plus is not an unreserved character, so it cannot be mistaken for a space: "a b+c"
  // gives "a+b%2Bc".
  return urls::encode(urls::string_view(text.data(), text.size()), urls::unreserved_chars, FormOptions());
}

}  // namespace Quillarc::Framework::Systems::DeepLink
