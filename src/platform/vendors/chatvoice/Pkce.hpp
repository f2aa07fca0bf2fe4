#pragma once
// The proof key of an authorisation code (PKCE, S256): the client keeps a random verifier and
// sends only its challenge, the unpadded base64url SHA-256 of the verifier; whoever redeems
// the code must show the verifier.

#include <span>
#include <string>
#include <string_view>

namespace Platform::ChatVoice {

// 43 to 128 characters of letters, digits and "-._~".
bool IsValidCodeVerifier(std::string_view verifier) noexcept;
std::string CodeChallengeS256(std::string_view verifier);
// A fresh verifier of 32 random bytes (43 characters).
std::string NewCodeVerifier();
// Whether `verifier` is valid and belongs to `challenge`; compares in constant time.
bool VerifierMatches(std::string_view verifier, std::string_view challenge);

std::string Base64UrlNoPadding(std::span<const unsigned char> bytes);

}  // namespace Platform::ChatVoice
