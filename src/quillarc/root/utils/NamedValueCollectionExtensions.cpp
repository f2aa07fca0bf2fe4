/*
 * Builds a query string by escaping each key and value separately before joining them, so only the
 * separators stay literal.
 */
#include "quillarc/root/utils/NamedValueCollectionExtensions.hpp"

#include <cctype>

namespace Quillarc {

std::string NamedValueCollectionExtensions::Escape(const std::string& text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '.' || c == '_' || c == '~') {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first, then the low four: a space, 0x20, becomes "%20".
      out += kHex[c >> 4];
      out += kHex[c & 0xF];
    }
  }
  return out;
}

std::string NamedValueCollectionExtensions::ToQueryString(const NamedValueCollection& collection) {
  std::string query;
  for (const auto& [key, values] : collection)
    for (const std::string& value : values) {
      if (!query.empty()) query += '&';
      query += Escape(key) + "=" + Escape(value);
    }
  // An empty collection gives a bare "?".
  return "?" + query;
}

}  // namespace Quillarc
