/*
 * Encodes and decodes Base64 with one shared pair of routines; the public functions only choose
 * the alphabet and the padding rule. Encoding cuts three bytes into four 6-bit indexes, and
 * decoding gathers those bits back through a reverse table, giving no result at the first
 * violation.
 */
#include "platform/net/Base64.hpp"

#include <array>
#include <cstdint>

namespace Platform::Net {

namespace {

// A character's position is its 6-bit value, so the order matters; the two alphabets differ only
// at 62 and 63.
constexpr char kStandard[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kUrl[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string Encode(std::string_view bytes, const char* alphabet, bool pad) {
  std::string out;
  // Rounds up to whole groups: 4 bytes reserve (4 + 2) / 3 * 4 = 8 characters.
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 2 < bytes.size(); i += 3) {
    // The casts keep bytes above 127 from sign-extending over their neighbours. "Man" gives the
    // indexes 19, 22, 5 and 46, hence "TWFu".
    std::uint32_t n = (std::uint8_t(bytes[i]) << 16) | (std::uint8_t(bytes[i + 1]) << 8) | std::uint8_t(bytes[i + 2]);
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    out += alphabet[(n >> 6) & 63];
    out += alphabet[n & 63];
  }
  std::size_t rest = bytes.size() - i;
  // One byte left makes two characters and two left make three: "M" becomes "TQ", or "TQ==" when
  // padded.
  if (rest > 0) {
    std::uint32_t n = std::uint8_t(bytes[i]) << 16;
    if (rest == 2) n |= std::uint8_t(bytes[i + 1]) << 8;
    out += alphabet[(n >> 18) & 63];
    out += alphabet[(n >> 12) & 63];
    if (rest == 2) out += alphabet[(n >> 6) & 63];
    if (pad) out.append(rest == 1 ? "==" : "=");
  }
  return out;
}

std::array<std::int8_t, 256> Table(const char* alphabet) {
  std::array<std::int8_t, 256> table{};
  // -1 marks characters outside the alphabet; "=" is among them, so one left inside the text is
  // refused.
  table.fill(-1);
  for (int i = 0; i < 64; ++i) table[static_cast<unsigned char>(alphabet[i])] = static_cast<std::int8_t>(i);
  return table;
}

std::optional<std::string> Decode(std::string_view text, const std::array<std::int8_t, 256>& table,
                                  bool paddingRequired) {
  std::size_t padding = 0;
  while (!text.empty() && text.back() == '=' && padding < 2) {
    text.remove_suffix(1);
    ++padding;
  }
  if (paddingRequired && (text.size() + padding) % 4 != 0) return std::nullopt;
  // Padding may be absent here, but when present it must fill the group: "TQ==" passes and "TQ="
  // does not.
  if (padding > 0 && (text.size() + padding) % 4 != 0) return std::nullopt;
  // A single leftover character carries 6 bits, too few for a byte.
  if (text.size() % 4 == 1) return std::nullopt;
  std::string out;
  out.reserve(text.size() * 3 / 4);
  std::uint32_t buffer = 0;
  int bits = 0;
  for (unsigned char c : text) {
    int value = table[c];
    if (value < 0) return std::nullopt;
    // Used bits stay above the low ones and shift out in time; the masks below ignore them.
    buffer = (buffer << 6) | static_cast<std::uint32_t>(value);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out += static_cast<char>((buffer >> bits) & 0xff);
    }
  }
  // Leftover bits must be zero, or two texts would decode to the same bytes.
  if (bits > 0 && (buffer & ((1u << bits) - 1)) != 0) return std::nullopt;
  return out;
}

}  // namespace

std::string Base64Encode(std::string_view bytes) { return Encode(bytes, kStandard, true); }

std::optional<std::string> Base64Decode(std::string_view text) {
  // Built on the first call and reused afterwards.
  static const auto table = Table(kStandard);
  return Decode(text, table, true);
}

std::string Base64UrlEncode(std::string_view bytes) { return Encode(bytes, kUrl, false); }

std::optional<std::string> Base64UrlDecode(std::string_view text) {
  static const auto table = Table(kUrl);
  return Decode(text, table, false);
}

}  // namespace Platform::Net
