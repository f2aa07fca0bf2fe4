#pragma once
// Random ids and secrets, hashing and the clock of the back-end.

#include <cstdint>
#include <string>
#include <string_view>

namespace Server {

// A version-4 UUID in its 36-character form.
std::string NewUuid();
// `bytes` random bytes as lower-case hex.
std::string RandomHex(std::size_t bytes);
// `count` random lower-case letters.
std::string RandomLetters(std::size_t count);
// A number from 0 to bound-1.
std::uint32_t RandomBelow(std::uint32_t bound);
// The digest's 32 bytes, and as lower-case hex; both throw std::runtime_error when the digest
// cannot be computed.
std::string Sha256(std::string_view data);
std::string Sha256Hex(std::string_view data);
bool ConstantTimeEquals(std::string_view a, std::string_view b);

std::int64_t NowSeconds();
std::int64_t NowMillis();
// RFC 3339 in UTC ("2026-01-02T03:04:05Z").
std::string Rfc3339(std::int64_t unixSeconds);

}  // namespace Server
