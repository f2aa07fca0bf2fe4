#pragma once
// Where the device is, for the ad network's consent rules: the device region as an
// upper-case two-letter code and whether a region is inside the European economic area
// (plus the few neighbours that follow its rules). A region the device cannot name counts
// as inside: consent is asked for rather than skipped.

#include <array>
#include <string>
#include <string_view>

namespace Quillarc {

class RegionUtils {
 public:
  static constexpr std::array<std::string_view, 32> EEACountryCodes{
      "AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI", "FR", "DE", "GR", "HU", "IE", "IT", "LV",
      "LT", "LU", "MT", "NL", "PL", "PT", "RO", "SK", "SI", "ES", "SE", "GB", "IS", "LI", "NO", "CH"};

  // The current culture's region; empty text when the culture names none.
  static std::string GetCurrentRegion();
  // Exact, case-sensitive; an empty (unknown) code is inside.
  static bool IsEEARegion(std::string_view code);
};

}  // namespace Quillarc
