#pragma once
// Rarity ids and property texts compare without regard to case, invariantly (ASCII folding).

#include <algorithm>
#include <string>
#include <string_view>

namespace CardCollection {

inline std::string ToLowerInvariant(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c); });
  return lower;
}

inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && ToLowerInvariant(a) == ToLowerInvariant(b);
}

}  // namespace CardCollection
