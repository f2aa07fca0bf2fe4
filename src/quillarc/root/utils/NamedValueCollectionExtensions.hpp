#pragma once
// A query string from named values: "?a=1&a=2&b=3", keys in order and each key's values in
// order. Keys and values are percent-encoded, so no value can add a parameter or cut one.

#include <string>
#include <utility>
#include <vector>

namespace Quillarc {

// Keys in insertion order, each with its values in order.
using NamedValueCollection = std::vector<std::pair<std::string, std::vector<std::string>>>;

class NamedValueCollectionExtensions {
 public:
  static std::string ToQueryString(const NamedValueCollection& collection);
  // RFC 3986: letters, digits and "-._~" stay; every other byte becomes %XX.
  static std::string Escape(const std::string& text);
};

}  // namespace Quillarc
