#pragma once
// The identity service's tokens: custom tokens (what the cloud functions hand out and the
// custom-token sign-in takes), ID tokens in the emulator's claim set, and opaque refresh
// tokens kept hashed. All signed with keys of the install secret.

#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "server/ServerContext.hpp"

namespace Server::IdentityTokens {

inline constexpr const char* kCustomTokenAudience =
    "https://identitytoolkit.googleapis.com/google.identity.identitytoolkit.v1.IdentityToolkit";
inline constexpr int kCustomTokenSeconds = 3600;

std::string MintCustomToken(const ServerContext& server, const std::string& uid);
// The uid of a custom token this server minted and that has not run out.
std::optional<std::string> VerifyCustomToken(const ServerContext& server, const std::string& token);

struct Grant {
  std::string idToken;
  std::string refreshToken;
  std::int64_t expiresIn = 0;
};
// Tokens for a stored identity user (its e-mail and claims go into the ID token).
Grant Issue(ServerContext& server, const std::string& uid, const std::string& provider);
// The uid a refresh token was issued to, or none.
std::optional<std::string> RefreshOwner(ServerContext& server, const std::string& refreshToken);

}  // namespace Server::IdentityTokens
