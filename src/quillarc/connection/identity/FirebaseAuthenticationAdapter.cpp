/*
 * Puts sign-in, ID tokens, email links and back-end function calls on top of the identity client.
 * The client is fetched through Auth for each operation instead of being kept, so a call uses
 * whatever the settings supply at that moment. IssueCustomTokenByEmailAsync builds a request,
 * posts it through PostFunctionAsync and checks the answer; RememberDeviceForEmailAsync and
 * IsEmailAlreadyLinked run it for its effect or outcome and drop the token.
 */
#include "quillarc/connection/identity/FirebaseAuthenticationAdapter.hpp"

#include <array>
#include <cctype>

#include "platform/tasks/Exceptions.hpp"
#include "platform/vendors/DeviceCrypto.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"
#include "quillarc/connection/identity/IdentityWait.hpp"
#include "quillarc/framework/logging/Log.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

using Framework::CancellationToken;
using Framework::Task;
using Platform::Identity::IIdentityClient;
using Platform::Identity::IIdentityUser;

namespace {

constexpr const char* kIssueByEmail = "issueCustomTokenWithEmail";

std::string TrimmedLower(std::string text) {
  auto begin = text.find_first_not_of(" \t\r\n\f\v");
  auto end = text.find_last_not_of(" \t\r\n\f\v");
  // `begin` is npos when the text is empty or all whitespace; the result is then empty and `end`
  // is not used.
  text = begin == std::string::npos ? std::string() : text.substr(begin, end - begin + 1);
  // The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes
  // above 127 can give as plain char.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

// Where the device keeps its secret for an address (the accounts' own secrets sit under their ids).
std::string EmailSecretKey(const std::string& normalisedEmail) { return "email:" + normalisedEmail; }

// A missing member and one of another type both read as empty, so callers need a single test.
std::string TextMember(const nlohmann::json& object, const char* name) {
  auto found = object.find(name);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

}  // namespace

// The ordered JSON type writes members in the order they are added here. Optional members without
// a value are left out, not written as null.
std::string FirebaseAuthenticationAdapter::IssueByEmailRequest::ToJson() const {
  nlohmann::ordered_json body;
  body["email"] = email;
  if (subscription_uuid) body["subscription_uuid"] = *subscription_uuid;
  body["client_version"] = client_version;
  body["platform"] = platform;
  if (device_secret) body["device_secret"] = *device_secret;
  return body.dump();
}

std::string FirebaseAuthenticationAdapter::NewNonce() {
  std::array<std::uint8_t, 16> bytes{};
  Platform::Crypto::RandomBytes(bytes);
  // A version-4 GUID, written as its 32 digits.
  bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0f) | 0x40);
  // Byte 6 keeps its low four bits and byte 8 its low six: 0xAB in byte 6 becomes 0x4B, and 0xFF
  // in byte 8 becomes 0xBF.
  bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3f) | 0x80);
  return Platform::Crypto::HexLower(bytes);
}

std::shared_ptr<IIdentityClient> FirebaseAuthenticationAdapter::Auth() const {
  // Missing settings, a missing client function and a function that yields nothing all end as
  // null, the one case callers test for.
  return m_settings && m_settings->client ? m_settings->client() : nullptr;
}

std::shared_ptr<IIdentityUser> FirebaseAuthenticationAdapter::CurrentUser() const {
  auto client = Auth();
  return client ? client->CurrentUser() : nullptr;
}

std::optional<std::string> FirebaseAuthenticationAdapter::CurrentUserId() const {
  auto user = CurrentUser();
  if (!user) return std::nullopt;
  return user->UserId();
}

bool FirebaseAuthenticationAdapter::IsSignedIn() const { return CurrentUser() != nullptr; }

Task<std::shared_ptr<IIdentityUser>> FirebaseAuthenticationAdapter::SignInWithCustomTokenAsync(
    std::optional<std::string> customToken, CancellationToken token) {
  if (!customToken || customToken->empty())
    throw Framework::ArgumentException("customToken is required.", "customToken");
  auto client = Auth();
  if (!client) throw Framework::InvalidOperationException("The identity client is not initialised.");
  auto user = co_await AwaitIdentityTask(client->SignInWithCustomTokenAsync(*customToken, token), token);
  // A missing user becomes an exception, so a caller that gets a result can use it without a null
  // test.
  if (!user) throw Framework::InvalidOperationException("The identity SDK returned no user after the custom-token sign-in.");
  co_return user;
}

Task<std::string> FirebaseAuthenticationAdapter::GetIdTokenAsync(bool forceRefresh, CancellationToken token) {
  auto user = CurrentUser();
  if (!user) throw Framework::InvalidOperationException("No current user. Sign in first.");
  std::string idToken = co_await AwaitIdentityTask(user->GetIdTokenAsync(forceRefresh, token), token);
  // An empty token is treated as a failure here, so it does not end up in a request header.
  if (idToken.empty()) throw Framework::InvalidOperationException("Firebase returned an empty ID token.");
  co_return idToken;
}

std::string FirebaseAuthenticationAdapter::FunctionUrl(const std::string& name) const {
  auto client = Auth();
  return client ? client->FunctionUrl(name) : std::string();
}

Task<Platform::Net::HttpResponse> FirebaseAuthenticationAdapter::PostFunctionAsync(std::string name,
                                                                                   std::string jsonBody,
                                                                                   Platform::Net::HttpHeaders headers,
                                                                                   CancellationToken token) {
  auto client = Auth();
  if (!client) throw Framework::InvalidOperationException("The identity client is not initialised.");
  headers.Set("Content-Type", "application/json");
  // Made anew for each post, so two requests with the same body still carry different nonces.
  headers.Set("X-Request-Nonce", NewNonce());
  co_return co_await AwaitIdentityTask(client->PostFunctionAsync(std::move(name), std::move(jsonBody), headers, token),
                                       token);
}

Task<FirebaseAuthenticationAdapter::IssueByEmailResponse> FirebaseAuthenticationAdapter::IssueCustomTokenByEmailAsync(
    std::optional<std::string> email, std::optional<std::string> subscriptionUuid, CancellationToken token) {
  // Checked before anything else, so that a missing URL does not leave a newly made secret in the
  // storage.
  if (FunctionUrl(kIssueByEmail).empty())
    throw Framework::InvalidOperationException(std::string("Missing function URL: ") + kIssueByEmail);

  IssueByEmailRequest request;
  // The normalised address is both sent and used to find the secret, so spellings that differ in
  // case or outer spaces share one secret.
  request.email = TrimmedLower(email.value_or(""));
  if (subscriptionUuid && !subscriptionUuid->empty()) request.subscription_uuid = *subscriptionUuid;
  request.client_version = Settings().clientVersion;
  request.platform = Settings().platformName ? Settings().platformName() : std::string();
  // With an empty address no secret is made. If the storage cannot read or keep one, the request
  // goes out without the member.
  if (!request.email.empty()) request.device_secret = m_secrets.GetOrCreate(EmailSecretKey(request.email));

  Platform::Net::HttpHeaders headers;
  // The function answers only for an address the caller's ID token has verified.
  if (auto user = CurrentUser())
    headers.Set("Authorization", "Bearer " + co_await AwaitIdentityTask(user->GetIdTokenAsync(false, token), token));

  Platform::Net::HttpResponse response;
  // The ID token is fetched before this block, so its errors keep their own type; only failures
  // while building or posting the request become transport errors.
  try {
    response = co_await PostFunctionAsync(kIssueByEmail, request.ToJson(), std::move(headers), token);
  } catch (const Framework::OperationCanceledException&) {
    // Passed on unchanged, so that callers can tell a cancelled call from a failed transport.
    throw;
  } catch (const std::exception& error) {
    throw Framework::Exception(std::string("HTTP transport error: ") + error.what());
  }
  // Any other status is a failure, other 2xx codes included; the message carries the status and
  // the body.
  if (response.status != 200)
    throw Framework::Exception(std::string(kIssueByEmail) + " failed " + std::to_string(response.status) + ": " +
                               response.body);

  // A body that is not a JSON object leaves the token empty and so ends in the "invalid response"
  // error below.
  auto body = nlohmann::json::parse(response.body, nullptr, false);
  IssueByEmailResponse answer;
  if (body.is_object()) {
    answer.token = TextMember(body, "token");
    answer.uid = TextMember(body, "uid");
    if (auto seconds = body.find("expires_in_seconds"); seconds != body.end() && seconds->is_number_integer())
      answer.expires_in_seconds = seconds->get<std::int32_t>();
  }
  // Only the token is required; a missing uid stays empty and a missing lifetime keeps its
  // default.
  if (answer.token.empty()) throw Framework::Exception(std::string(kIssueByEmail) + ": invalid response");
  co_return answer;
}

Task<void> FirebaseAuthenticationAdapter::RememberDeviceForEmailAsync(std::string email,
                                                                       std::optional<std::string> accountId,
                                                                       CancellationToken token) {
  try {
    // The call presents this device's secret for the address, and the account id travels as
    // subscription_uuid. The returned token is not used, and a failure is logged rather than
    // passed to the caller.
    co_await IssueCustomTokenByEmailAsync(std::move(email), std::move(accountId), token);
  } catch (const std::exception& error) {
    Framework::Log::Warn("FirebaseAuthenticationAdapter", "This device could not be remembered for the address: {0}",
                         std::string(error.what()));
  }
}

Task<bool> FirebaseAuthenticationAdapter::IsEmailAlreadyLinked(std::optional<std::string> email,
                                                               CancellationToken token) {
  try {
    // True means that a token was issued. A transport error, a refusal and a cancellation all read
    // as false, so false says no more than that no token came. The call also creates the device
    // secret for the address if there was none.
    co_await IssueCustomTokenByEmailAsync(std::move(email), std::nullopt, token);
    co_return true;
  } catch (...) {
    co_return false;
  }
}

// Reports its outcome as text: an empty string is success, anything else a code or message.
// Exceptions other than cancellation and identity errors still reach the caller.
Task<std::string> FirebaseAuthenticationAdapter::CompleteEmailLinkAsync(std::string email, std::string link,
                                                                        CancellationToken token) {
  auto client = Auth();
  if (!client) co_return "native_start_failed";
  try {
    auto user = co_await AwaitIdentityTask(client->SignInWithEmailLinkAsync(email, link, token), token);
    co_return user ? std::string() : std::string("Failed to process email link.");
  } catch (const Framework::OperationCanceledException&) {
    co_return "cancelled";
  } catch (const Platform::Identity::IdentityException& error) {
    using Platform::Identity::AuthError;
    // These two errors get fixed codes that callers can compare; other identity errors pass on
    // their own message, or the general text if that is empty.
    if (error.ErrorCode() == AuthError::InvalidActionCode) co_return "ERROR_INVALID_ACTION_CODE";
    if (error.ErrorCode() == AuthError::ExpiredActionCode) co_return "ERROR_EXPIRED_ACTION_CODE";
    std::string text = error.what();
    co_return text.empty() ? std::string("Failed to process email link.") : text;
  }
}

Task<void> FirebaseAuthenticationAdapter::DeleteCurrentUserAsync(CancellationToken token) {
  auto user = CurrentUser();
  if (!user) throw Framework::InvalidOperationException("No Firebase user is signed in.");
  // Deletes the identity user alone; the secrets kept on this device are not touched here.
  co_await AwaitIdentityTask(user->DeleteAsync(token), token);
}

void FirebaseAuthenticationAdapter::SignOut() {
  auto client = Auth();
  // Without a client there is nobody to sign out, so this is not an error, unlike in
  // DeleteCurrentUserAsync.
  if (!client) return;
  try {
    client->SignOut();
  } catch (const std::exception& error) {
    Framework::Log::Error(this, "Sign out failed: {0}", error.what());
    // Thrown on after logging, so the caller does not take the user for signed out.
    throw;
  }
}

Task<nlohmann::json> FirebaseAuthenticationAdapter::CallFunctionAsync(std::string name, nlohmann::json payload,
                                                                      CancellationToken token) {
  auto client = Auth();
  if (!client) throw Framework::InvalidOperationException("Function " + name + " failed.");
  // Goes straight to the client, without the headers and nonce that PostFunctionAsync adds, and
  // hands back the JSON unchecked.
  co_return co_await client->CallFunctionAsync(std::move(name), std::move(payload), token);
}

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
