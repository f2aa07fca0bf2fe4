#pragma once
// JSON web tokens, compact form. Clients only read the claims; the embedded back-end signs
// and checks them (HS256). Every reader refuses, with none, anything but three base64url
// parts whose first two hold JSON objects.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Platform::Net {

// The claims, unchecked.
std::optional<nlohmann::json> JwtClaims(std::string_view token);

// Throws std::runtime_error when the HMAC cannot be computed.
std::string JwtSignHs256(const nlohmann::json& claims, std::string_view key);
// The claims when the header says HS256 and the signature matches; none otherwise, also when
// the HMAC cannot be computed.
std::optional<nlohmann::json> JwtVerifyHs256(std::string_view token, std::string_view key);

// An unsigned token (alg "none"), as the identity platform's emulator issues them.
std::string JwtUnsigned(const nlohmann::json& claims);

}  // namespace Platform::Net
