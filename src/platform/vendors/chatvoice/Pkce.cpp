#include "platform/vendors/chatvoice/Pkce.hpp"

#include <array>
#include <cstdint>

#include "platform/vendors/DeviceCrypto.hpp"

namespace Platform::ChatVoice {

bool IsValidCodeVerifier(std::string_view verifier) noexcept {
  if (verifier.size() < 43 || verifier.size() > 128) return false;
  for (char c : verifier) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                            c == '.' || c == '_' || c == '~';
    if (!unreserved) return false;
  }
  return true;
}

std::string Base64UrlNoPadding(std::span<const unsigned char> bytes) {
  static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  std::string out;
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char byte : bytes) {
    buffer = (buffer << 8) | byte;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kAlphabet[(buffer >> bits) & 0x3F]);
    }
  }
  if (bits > 0) out.push_back(kAlphabet[(buffer << (6 - bits)) & 0x3F]);
  return out;
}

std::string CodeChallengeS256(std::string_view verifier) {
  const auto digest = Crypto::Sha256(verifier);
  return Base64UrlNoPadding(digest);
}

std::string NewCodeVerifier() {
  std::array<std::uint8_t, 32> bytes{};
  Crypto::RandomBytes(bytes);
  return Base64UrlNoPadding(bytes);
}

bool VerifierMatches(std::string_view verifier, std::string_view challenge) {
  if (!IsValidCodeVerifier(verifier)) return false;
  const std::string expected = CodeChallengeS256(verifier);
  if (expected.size() != challenge.size()) return false;
  unsigned char difference = 0;
  for (std::size_t i = 0; i < expected.size(); ++i)
    difference |= static_cast<unsigned char>(expected[i] ^ challenge[i]);
  return difference == 0;
}

}  // namespace Platform::ChatVoice
