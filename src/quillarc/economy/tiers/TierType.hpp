#pragma once
// A player's loyalty tier, and the reading of a tier id text as one.

#include <cstdint>
#include <optional>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc::Framework::Services::Tiers {

AERORIG_ENUM(TierType, std::int32_t, (Unknown, 0), (Base, 1), (Silver, 2), (Gold, 3));

class TierMapping {
 public:
  // The tier type's name in any letter case; Unknown for none, the empty text and any other text.
  static TierType Map(const std::optional<std::string>& tierId) {
    if (!tierId || tierId->empty()) return TierType::Unknown;
    for (TierType type : {TierType::Unknown, TierType::Base, TierType::Silver, TierType::Gold})
      if (SameIgnoringCase(*tierId, Platform::EnumName(type))) return type;
    return TierType::Unknown;
  }

 private:
  static bool SameIgnoringCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
      const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
      if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
  }
};

}  // namespace Quillarc::Framework::Services::Tiers
