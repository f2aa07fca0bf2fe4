/*
 * Draws random bytes and SHA-256 digests from OpenSSL, shapes them into text, and reads the system
 * clock. Each random id, letter or number gets its bytes through Random, which throws when the
 * generator fails, so no caller goes on with an unfilled buffer. No state is kept here between
 * calls.
 */
#include "server/store/Crypto.hpp"

#include <chrono>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include "platform/engine/core/IsoTime.hpp"

namespace Server {

namespace {

void Random(unsigned char* out, std::size_t size) {
  if (RAND_bytes(out, static_cast<int>(size)) != 1) throw std::runtime_error("no random bytes");
}

std::string Hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  out.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    // High four bits first: 0xa7 gives "a7".
    out += kHex[bytes[i] >> 4];
    out += kHex[bytes[i] & 15];
  }
  return out;
}

}  // namespace

std::string NewUuid() {
  unsigned char b[16];
  Random(b, sizeof b);
  // The version goes in the high four bits and the variant in the top two of byte 8: 0xff becomes
  // 0x4f here and 0xbf there.
  b[6] = static_cast<unsigned char>((b[6] & 0x0f) | 0x40);
  b[8] = static_cast<unsigned char>((b[8] & 0x3f) | 0x80);
  std::string hex = Hex(b, sizeof b);
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string RandomHex(std::size_t bytes) {
  std::string raw(bytes, '\0');
  Random(reinterpret_cast<unsigned char*>(raw.data()), bytes);
  return Hex(reinterpret_cast<const unsigned char*>(raw.data()), bytes);
}

std::uint32_t RandomBelow(std::uint32_t bound) {
  if (bound == 0) return 0;
  // The largest multiple of bound that fits. For 26 it is 4294967274; a draw from there up is
  // repeated, since a plain remainder would favour the low results.
  std::uint32_t limit = UINT32_MAX - UINT32_MAX % bound;
  for (;;) {
    std::uint32_t value;
    Random(reinterpret_cast<unsigned char*>(&value), sizeof value);
    if (value < limit) return value % bound;
  }
}

std::string RandomLetters(std::size_t count) {
  std::string out;
  for (std::size_t i = 0; i < count; ++i) out += static_cast<char>('a' + RandomBelow(26));
  return out;
}

std::string Sha256(std::string_view data) {
  unsigned char digest[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  // A failed digest would hash everything to the same empty text.
  if (EVP_Digest(data.data(), data.size(), digest, &length, EVP_sha256(), nullptr) != 1 || length == 0)
    throw std::runtime_error("SHA-256 failed");
  // Raw bytes, zeros included, so the length must go along.
  return std::string(reinterpret_cast<const char*>(digest), length);
}

std::string Sha256Hex(std::string_view data) {
  const std::string digest = Sha256(data);
  return Hex(reinterpret_cast<const unsigned char*>(digest.data()), digest.size());
}

bool ConstantTimeEquals(std::string_view a, std::string_view b) {
  // Sizes are compared first because CRYPTO_memcmp reads a.size() bytes from both.
  return a.size() == b.size() && CRYPTO_memcmp(a.data(), b.data(), a.size()) == 0;
}

std::int64_t NowSeconds() {
  // Wall clock: it can step back when the system time is set.
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::int64_t NowMillis() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::system_clock::now().time_since_epoch())
      .count();
}

std::string Rfc3339(std::int64_t unixSeconds) {
  return Platform::IsoTime::Format(Platform::IsoTime::TimePoint(std::chrono::seconds(unixSeconds)),
                                   Platform::IsoTime::Fraction::None);
}

}  // namespace Server
