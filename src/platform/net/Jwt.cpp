/*
 * Reads, signs and checks compact JSON web tokens. Both readers split the token at its dots, then
 * decode and parse the parts they need, and any step that fails ends in none. The signature covers
 * the encoded text, not the JSON behind it, so checking recomputes the MAC over the characters as
 * received.
 */
#include "platform/net/Jwt.hpp"

#include <climits>
#include <stdexcept>

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>

#include "platform/net/Base64.hpp"

namespace Platform::Net {

namespace {

// OpenSSL's own exit-time cleanup deletes its thread-local keys; the thread pool's workers,
// joined later at exit, would then never free their random generators. Asked before main, so
// before any other use turns that cleanup on; the process's exit frees the rest.
[[maybe_unused]] const bool kOpenSslKeptUntilExit = OPENSSL_init_crypto(OPENSSL_INIT_NO_ATEXIT, nullptr) == 1;

// Views into the caller's token, valid only while that text lives.
struct Parts {
  std::string_view header, payload, signature;
};

// Exactly two dots are required: "a.b.c" gives a, b and c, while "a.b" and "a.b.c.d" give none.
// Parts may be empty here, so "a.b." passes with an empty signature.
std::optional<Parts> Split(std::string_view token) {
  auto first = token.find('.');
  if (first == std::string_view::npos) return std::nullopt;
  auto second = token.find('.', first + 1);
  if (second == std::string_view::npos || token.find('.', second + 1) != std::string_view::npos)
    return std::nullopt;
  return Parts{token.substr(0, first), token.substr(first + 1, second - first - 1), token.substr(second + 1)};
}

std::optional<nlohmann::json> JsonObject(std::string_view part) {
  auto bytes = Base64UrlDecode(part);
  if (!bytes) return std::nullopt;
  // The false makes a syntax error come back as a discarded value instead of an exception.
  auto json = nlohmann::json::parse(*bytes, nullptr, false);
  if (json.is_discarded() || !json.is_object()) return std::nullopt;
  return json;
}

constexpr unsigned int kSha256Bytes = 32;

// None when the library fails: an empty MAC would match an empty signature.
std::optional<std::string> Hmac(std::string_view key, std::string_view data) {
  // HMAC takes the key's length as an int, so a longer key would be cut or turn negative in the
  // cast.
  if (key.size() > static_cast<std::size_t>(INT_MAX)) return std::nullopt;
  unsigned char out[EVP_MAX_MD_SIZE];
  unsigned int length = 0;
  if (!HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), reinterpret_cast<const unsigned char*>(data.data()),
            data.size(), out, &length) ||
      length != kSha256Bytes)
    return std::nullopt;
  // Built with its length, since a MAC may contain zero bytes.
  return std::string(reinterpret_cast<char*>(out), length);
}

}  // namespace

std::optional<nlohmann::json> JwtClaims(std::string_view token) {
  auto parts = Split(token);
  if (!parts || !JsonObject(parts->header)) return std::nullopt;
  return JsonObject(parts->payload);
}

std::string JwtSignHs256(const nlohmann::json& claims, std::string_view key) {
  std::string signingInput = Base64UrlEncode(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64UrlEncode(claims.dump());
  auto mac = Hmac(key, signingInput);
  if (!mac) throw std::runtime_error("HMAC-SHA256 failed");
  return signingInput + "." + Base64UrlEncode(*mac);
}

std::optional<nlohmann::json> JwtVerifyHs256(std::string_view token, std::string_view key) {
  auto parts = Split(token);
  if (!parts) return std::nullopt;
  auto header = JsonObject(parts->header);
  // Refuses a token from JwtUnsigned, whose alg is "none", before any signature is compared.
  if (!header || header->value("alg", "") != "HS256") return std::nullopt;
  auto signature = Base64UrlDecode(parts->signature);
  // Header, dot and payload without the second dot: for "a.b.c" that is 1 + 1 + 1 = 3 characters,
  // "a.b".
  auto expected = Hmac(key, token.substr(0, parts->header.size() + 1 + parts->payload.size()));
  // The sizes must agree first, because CRYPTO_memcmp reads the given length from both sides. Its
  // running time does not depend on where the bytes differ.
  if (!expected || !signature || signature->size() != expected->size() ||
      CRYPTO_memcmp(signature->data(), expected->data(), expected->size()) != 0)
    return std::nullopt;
  return JsonObject(parts->payload);
}

std::string JwtUnsigned(const nlohmann::json& claims) {
  // The closing dot leaves an empty third part, so JwtClaims can still split the token.
  return Base64UrlEncode(R"({"alg":"none","typ":"JWT"})") + "." + Base64UrlEncode(claims.dump()) + ".";
}

}  // namespace Platform::Net
