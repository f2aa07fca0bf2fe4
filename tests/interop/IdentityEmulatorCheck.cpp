// Our identity client against the identity platform's own local Auth emulator: sign in with a
// custom token (the emulator takes unsigned ones), look the account up, refresh the ID token,
// refuse a bad token with the platform's error, delete the account.
//
//   interop_identity http://127.0.0.1:<emulator port>
// Exits 0 when every step behaved; prints the first that did not.

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "platform/net/Base64.hpp"
#include "platform/net/Jwt.hpp"
#include "platform/net/NetworkTransport.hpp"
#include "platform/vendors/identity/IdentityClient.hpp"

namespace {

using nlohmann::json;
namespace Identity = Platform::Identity;

std::string UnsignedCustomToken(const std::string& uid) {
  auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  json header{{"alg", "none"}, {"typ", "JWT"}};
  json claims{{"aud", "https://identitytoolkit.googleapis.com/google.identity.identitytoolkit.v1.IdentityToolkit"},
              {"iat", now},
              {"exp", now + 3600},
              {"iss", "interop@demo-aerorig.iam.gserviceaccount.com"},
              {"sub", "interop@demo-aerorig.iam.gserviceaccount.com"},
              {"uid", uid}};
  return Platform::Net::Base64UrlEncode(header.dump()) + "." + Platform::Net::Base64UrlEncode(claims.dump()) + ".";
}

struct Failure {
  std::string step;
};

void Check(bool ok, const std::string& step) {
  if (!ok) throw Failure{step};
}

template <typename F>
Identity::AuthError ErrorOf(F&& call) {
  try {
    call();
  } catch (const Identity::IdentityException& e) {
    if (std::getenv("INTEROP_VERBOSE")) std::fprintf(stderr, "%s\n", e.what());
    return e.ErrorCode();
  }
  return Identity::AuthError::None;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: interop_identity http://127.0.0.1:<emulator port>\n");
    return 2;
  }
  std::string base = argv[1];
  Identity::IdentityClientOptions options;
  options.apiKey = "fake-api-key";
  options.projectId = "demo-aerorig";
  options.authUrl = base + "/identitytoolkit.googleapis.com";
  options.tokenUrl = base + "/securetoken.googleapis.com";
  auto transport = Platform::Net::NetworkTransport::Create();
  auto client = Identity::CreateIdentityClient(options, transport);

  std::string uid = "interop-" + std::to_string(std::random_device{}());
  try {
    auto user = client->SignInWithCustomTokenAsync(UnsignedCustomToken(uid)).Result();
    Check(user && user->UserId() == uid, "the signed-in user is the custom token's uid");
    Check(client->CurrentUser() == user, "the signed-in user is the current user");
    Check(!user->Email().has_value() && !user->IsEmailVerified(), "the looked-up account has no e-mail address");

    std::string first = user->GetIdTokenAsync(false).Result();
    auto claims = Platform::Net::JwtClaims(first);
    Check(claims && claims->value("user_id", "") == uid && claims->value("aud", "") == options.projectId,
          "the ID token names the user and the project");
    // Tokens carry their issue second: a refresh in the same second could give the same text.
    std::this_thread::sleep_for(std::chrono::milliseconds(1100));
    std::string refreshed = user->GetIdTokenAsync(true).Result();
    Check(refreshed != first, "a forced refresh gives a new ID token");
    Check(user->GetIdTokenAsync(false).Result() == refreshed, "an unforced ask keeps the fresh token");

    Check(ErrorOf([&] { client->SignInWithCustomTokenAsync("not-a-token").Result(); }) ==
              Identity::AuthError::InvalidCustomToken,
          "a bad custom token is refused as INVALID_CUSTOM_TOKEN");

    user->DeleteAsync().Result();
    Check(client->CurrentUser() == nullptr, "deletion signs out");
    // The emulator answers INVALID_REFRESH_TOKEN here, which the SDK reports as an invalid user token.
    Check(ErrorOf([&] { user->GetIdTokenAsync(true).Result(); }) == Identity::AuthError::InvalidUserToken,
          "the deleted account's refresh token is refused");
  } catch (const Failure& failure) {
    std::fprintf(stderr, "interop_identity: failed: %s\n", failure.step.c_str());
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "interop_identity: failed with %s\n", e.what());
    return 1;
  }
  std::printf("interop_identity: sign-in, look-up, refresh, bad token and deletion behaved against the emulator\n");
  return 0;
}
