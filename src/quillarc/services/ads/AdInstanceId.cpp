/*
 * Formats sixteen random bytes as a version 4 GUID in lower-case hex.
 */
#include "quillarc/services/ads/AdInstanceId.hpp"

#include <array>
#include <cstdint>

#include "platform/vendors/DeviceCrypto.hpp"

namespace Quillarc::Framework::Services::Ads {

std::string NewAdInstanceId() {
  std::array<std::uint8_t, 16> bytes{};
  Platform::Crypto::RandomBytes(bytes);
  // Only the high four bits change: 0xAB becomes 0x4B.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);  // RFC 4122 variant
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(36);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    // Hyphens before bytes 4, 6, 8 and 10 give groups of 8-4-4-4-12 digits, 36 characters in all.
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

}  // namespace Quillarc::Framework::Services::Ads
