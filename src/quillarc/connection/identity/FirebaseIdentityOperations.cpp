/*
 * Runs the sign-in, e-mail code, address check, refresh, sign-out and deletion operations against
 * the identity adapter and reports each outcome as a shared, immutable result. An ExecuteAsync
 * returns the refusals it recognises through Failure and lets other exceptions escape;
 * CreateResultOnException turns an exception into a failure through the error mapper. The two
 * direct sign-ins obtain a custom token, sign in with it and then fetch an ID token, whereas
 * verification trades a code for a link and completes that. Who is signed in is state of the
 * identity client, so refresh, deletion and the end of verification depend on what earlier
 * operations left there.
 */
#include "quillarc/connection/identity/FirebaseIdentityOperations.hpp"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstdint>

#include "platform/engine/core/TextEncoding.hpp"
#include "platform/tasks/Exceptions.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"
#include "quillarc/connection/identity/FirebaseAuthenticationErrorMapper.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace Quillarc::Providers::Firebase::Services::Authentication {

using Framework::Task;
using Clock = std::chrono::system_clock;

namespace {

constexpr const char* kProvider = "Firebase";
constexpr const char* kCancelled = "Operation cancelled.";
// Both direct sign-ins refuse shorter ids before anything is sent. The length is counted in UTF-16
// units, not in bytes.
constexpr std::size_t kMinimumIdLength = 16;

// The message travels with the error in the result, so replies and exception texts passed in here
// reach whoever reads the result.
template <typename TResult>
std::shared_ptr<const TResult> Failure(AuthenticationError error, std::string message) {
  return std::make_shared<const TResult>(error, std::optional<std::string>(std::move(message)));
}

// Keeps the exception's own text as the message; only the error value is the mapper's judgement.
template <typename TResult>
std::shared_ptr<const TResult> FromException(const std::exception_ptr& exception) {
  return Failure<TResult>(FirebaseAuthenticationErrorMapper::Map(exception), Framework::ExceptionMessage(exception));
}

using AssertionResult = IdentityOperation::ResultType;
using NoValueResult = IdentityNoValueOperation::ResultType;
using InUseResult = EmailInUseOperation::ResultType;

std::shared_ptr<const AssertionResult> Asserted(std::shared_ptr<const IdentityAssertion> assertion) {
  return std::make_shared<const AssertionResult>(std::move(assertion));
}

std::shared_ptr<const NoValueResult> Done() { return std::make_shared<const NoValueResult>(); }

// Characters as the callers count them: UTF-16 units.
std::size_t Utf16Length(const std::string& text) { return Platform::UI::TextEncoding::Utf16Length(text); }

// Missing, empty and whitespace-only all count as blank: all_of is true for an empty range, so no
// separate test for empty text is needed.
bool IsBlank(const std::optional<std::string>& text) {
  return !text || std::all_of(text->begin(), text->end(), [](unsigned char c) { return std::isspace(c); });
}

// Negative lifetimes are raised to zero, so the expiry is never before the moment of the call:
// 3600 gives one hour from now, and both 0 and -5 give now.
Clock::time_point ExpiryAfter(std::int64_t seconds) {
  return Clock::now() + std::chrono::seconds(std::max<std::int64_t>(seconds, 0));
}

}  // namespace

// --- sign-in with a device account's id ---------------------------------------------------------

IdentityOperation::ResultPtr FirebaseSignInWithIdOperation::CreateResultOnException(std::exception_ptr exception) {
  // Covers the awaits that ExecuteAsync leaves unguarded, such as the custom-token sign-in and the
  // ID token; the post to the function has its own handling there.
  return FromException<AssertionResult>(exception);
}

Task<IdentityOperation::ResultPtr> FirebaseSignInWithIdOperation::ExecuteAsync() {
  constexpr const char* kFunction = "issueCustomToken";
  // A missing id is refused like a short one: 15 units fail and 16 pass.
  if (!_id || Utf16Length(*_id) < kMinimumIdLength)
    co_return Failure<AssertionResult>(AuthenticationError::InvalidRequest, "id must be >= 16 chars.");
  // An empty address means that there is no client. Checking it first keeps a sign-in that cannot
  // be sent from creating a device secret.
  if (_adapter->FunctionUrl(kFunction).empty())
    co_return Failure<AssertionResult>(AuthenticationError::Server, "issueCustomToken URL not configured.");

  // The secret proves that this device made the account; it is kept before it is first sent.
  std::optional<std::string> secret = _adapter->Secrets().GetOrCreate(*_id);
  // Without a stored secret nothing is sent, because later starts could not present the same one
  // again.
  if (!secret)
    co_return Failure<AssertionResult>(AuthenticationError::StorageError,
                                       "The account's device secret cannot be kept on this device.");
  // ordered_json writes the keys in the order they are added here; plain nlohmann::json would sort
  // them by name.
  nlohmann::ordered_json request;
  request["subscription_uuid"] = *_id;
  request["device_secret"] = *secret;
  request["client_version"] = _adapter->Settings().clientVersion;
  // platformName may be unset; the field is still sent then, as an empty text.
  request["platform"] = _adapter->Settings().platformName ? _adapter->Settings().platformName() : std::string();

  auto token = CancellationToken();
  Platform::Net::HttpResponse response;
  std::optional<std::string> transportFailure;
  // PostFunctionAsync throws only when no answer came, so whatever is caught here is judged by its
  // text through MapTransport. An answer with an error status does not throw and is handled
  // separately below through MapHttp.
  try {
    response = co_await _adapter->PostFunctionAsync(kFunction, request.dump(), {}, token);
  } catch (const std::exception& error) {
    transportFailure = error.what();
  } catch (...) {
    transportFailure = "unknown failure";
  }
  if (transportFailure)
    co_return Failure<AssertionResult>(FirebaseAuthenticationErrorMapper::MapTransport(*transportFailure),
                                       "HTTP transport error: " + *transportFailure);
  if (!response.IsSuccess())
    co_return Failure<AssertionResult>(
        FirebaseAuthenticationErrorMapper::MapHttp(response.status, response.body),
        std::string(kFunction) + " failed " + std::to_string(response.status) + ": " + response.body);

  // Parsing throws on malformed text. It is caught here so that the result is Unknown with a parse
  // message, rather than an error guessed from the words of the parser's exception.
  nlohmann::json reply;
  try {
    reply = nlohmann::json::parse(response.body);
  } catch (const std::exception& error) {
    co_return Failure<AssertionResult>(AuthenticationError::Unknown, std::string("Failed to parse JSON: ") + error.what());
  }
  std::string customToken;
  std::int64_t expiresIn = 0;
  // A reply that is no object, or whose "token" is absent or not a string, leaves customToken
  // empty and is refused below. Type tests come before the conversions because those would throw
  // on a wrong type.
  if (reply.is_object()) {
    if (auto found = reply.find("token"); found != reply.end() && found->is_string()) customToken = *found;
    // The lifetime is optional: when it is missing or not an integer it stays 0, and the assertion
    // then carries the current time as its expiry.
    if (auto found = reply.find("expires_in_seconds"); found != reply.end() && found->is_number_integer())
      expiresIn = found->get<std::int64_t>();
  }
  if (customToken.empty()) co_return Failure<AssertionResult>(AuthenticationError::Unknown, "Response missing 'token'.");
  // The last check before the sign-in, which changes the client's current user; a cancellation
  // noticed here leaves that user as it was.
  if (IsCancelRequested()) co_return Failure<AssertionResult>(AuthenticationError::Cancelled, kCancelled);

  auto user = co_await _adapter->SignInWithCustomTokenAsync(customToken, token);
  if (!user || user->UserId().empty())
    co_return Failure<AssertionResult>(AuthenticationError::Unauthenticated, "Null Firebase user after sign-in.");
  std::string idToken = co_await _adapter->GetIdTokenAsync(false, token);

  std::optional<std::string> email = user->Email();
  // An empty address is turned into none, so readers of the assertion need to test only for its
  // presence.
  if (email && email->empty()) email.reset();
  // The lifetime is counted from this point, after the sign-in and the ID token request, not from
  // when the function answered. The id is the caller's own, while the subject comes from the
  // signed-in user.
  co_return Asserted(std::make_shared<const IdentityAssertion>(kProvider, _id, email, user->UserId(), idToken,
                                                               ExpiryAfter(expiresIn), user->IsNewUser()));
}

// --- sign-in with a known e-mail account ------------------------------------------------------

IdentityOperation::ResultPtr FirebaseSignInWithEmailOperation::CreateResultOnException(std::exception_ptr exception) {
  return FromException<AssertionResult>(exception);
}

Task<IdentityOperation::ResultPtr> FirebaseSignInWithEmailOperation::ExecuteAsync() {
  // Only blank input is refused here; whether the text is a well-formed address is not examined.
  if (IsBlank(_email)) co_return Failure<AssertionResult>(AuthenticationError::InvalidRequest, "Invalid email address.");
  if (!_canonicalId || Utf16Length(*_canonicalId) < kMinimumIdLength)
    co_return Failure<AssertionResult>(AuthenticationError::InvalidRequest, "id must be >= 16 chars.");

  auto token = CancellationToken();
  // The adapter proves the address, either with the current user's ID token or with this device's
  // secret. If neither is accepted it throws, and the failure leaves through
  // CreateResultOnException.
  auto issued = co_await _adapter->IssueCustomTokenByEmailAsync(_email, _canonicalId, token);
  // The custom token has been issued but not used, so stopping here still leaves the current user
  // unchanged.
  if (IsCancelRequested()) co_return Failure<AssertionResult>(AuthenticationError::Cancelled, kCancelled);

  auto user = co_await _adapter->SignInWithCustomTokenAsync(issued.token, token);
  if (!user || user->UserId().empty())
    co_return Failure<AssertionResult>(AuthenticationError::Unauthenticated, "Null Firebase user after sign-in.");
  std::string idToken = co_await _adapter->GetIdTokenAsync(false, token);
  // The assertion carries the address and id the caller supplied, not those of the returned user,
  // unlike the sign-in by id, which takes the address from the user.
  co_return Asserted(std::make_shared<const IdentityAssertion>(kProvider, _canonicalId, _email, user->UserId(), idToken,
                                                               ExpiryAfter(issued.expires_in_seconds),
                                                               user->IsNewUser()));
}

// --- sending an e-mail code -------------------------------------------------------------------

IdentityNoValueOperation::ResultPtr FirebaseSendEmailCodeOperation::CreateResultOnException(
    std::exception_ptr exception) {
  return FromException<NoValueResult>(exception);
}

Task<std::string> FirebaseSendEmailCodeOperation::CallFunctionStringAsync(std::string name, nlohmann::json payload) {
  // Reduces the function's reply to one text. The call gets no cancellation token, so a
  // cancellation does not cut it short; ExecuteAsync looks for one before and after it instead.
  nlohmann::json reply;
  try {
    reply = co_await _adapter->CallFunctionAsync(name, std::move(payload));
  } catch (const Platform::Identity::FunctionsException& error) {
    // The function refuses a malformed address with an error whose message is its reply.
    if (std::string(error.what()) == ImproperlyFormatted) co_return ImproperlyFormatted;
    // Other function errors keep their type on the way out, so the mapper can still judge the
    // original exception.
    throw;
  }
  // Both an object with a "response" text and a bare string are accepted: {"response":"ok"} and
  // "ok" each give ok. Any other shape gives an empty text, which ExecuteAsync reports as a Server
  // failure.
  if (reply.is_object()) {
    auto found = reply.find("response");
    co_return found != reply.end() && found->is_string() ? found->get<std::string>() : std::string();
  }
  co_return reply.is_string() ? reply.get<std::string>() : std::string();
}

Task<std::string> FirebaseSendEmailCodeOperation::SendEmailLinkClientAsync(std::string email, bool checkEmail,
                                                                           bool allowSpam) {
  // The settings are asked afresh for each send, so the payload carries the language, link and
  // properties as they are at that moment. The payload is moved into the call and cannot be used
  // afterwards.
  const FirebaseIdentitySettings& settings = _adapter->Settings();
  nlohmann::json payload = nlohmann::json::object();
  payload["build"] = nlohmann::json(settings.buildProperties());
  payload["runtime"] = nlohmann::json(settings.runtimeProperties());
  payload["engine"] = nlohmann::json(settings.engineProperties());
  payload["email"] = std::move(email);
  payload["languageCode"] = settings.systemLanguage();
  payload["vendorId"] = settings.vendorId();
  payload["url"] = settings.actionLink();
  payload["androidPackageName"] = settings.androidPackageName();
  payload["iosPackageName"] = settings.iosPackageName();
  payload["gameName"] = settings.gameName();
  payload["checkEmail"] = checkEmail;
  payload["allowSpam"] = allowSpam;
  payload["digit4Code"] = true;
  co_return co_await CallFunctionStringAsync("sendLinkEmailClientNew", std::move(payload));
}

Task<IdentityNoValueOperation::ResultPtr> FirebaseSendEmailCodeOperation::ExecuteAsync() {
  // Only an absent address is refused locally. A malformed one goes to the function, whose
  // ImproperlyFormatted reply becomes EmailInvalid below.
  if (!_email) co_return Failure<NoValueResult>(AuthenticationError::InvalidRequest, "Email address is invalid.");
  if (IsCancelRequested()) co_return Failure<NoValueResult>(AuthenticationError::Cancelled, kCancelled);
  // The login flag is what the function receives as "checkEmail".
  std::string reply = co_await SendEmailLinkClientAsync(*_email, _isForLogin, _allowSpam);
  // Success is exactly "ok", compared with case. Any other reply becomes the failure's message,
  // including the empty one that stands for an unreadable answer.
  if (reply != "ok")
    co_return Failure<NoValueResult>(
        reply == ImproperlyFormatted ? AuthenticationError::EmailInvalid : AuthenticationError::Server, reply);
  // The send has already been carried out; a cancellation seen here changes the reported result
  // but does not recall the message.
  if (IsCancelRequested()) co_return Failure<NoValueResult>(AuthenticationError::Cancelled, kCancelled);
  co_return Done();
}

// --- verifying an e-mail code -----------------------------------------------------------------

AuthenticationError FirebaseVerifyEmailOperation::MapNativeError(const std::string& text) {
  // Takes the error text of CompleteEmailLinkAsync and compares it without regard to case. Only
  // the two action-code texts have an error of their own; everything else, empty text included, is
  // InvalidRequest.
  if (text.empty()) return AuthenticationError::InvalidRequest;
  std::string upper = text;
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  if (upper == FirebaseErrorInvalidActionCode) return AuthenticationError::InvalidCode;
  if (upper == FirebaseErrorExpiredActionCode) return AuthenticationError::Expired;
  return AuthenticationError::InvalidRequest;
}

namespace {

// Base64 (either alphabet, padding required as the JWT step adds it); none when malformed.
std::optional<std::string> DecodeBase64(const std::string& text) {
  // Accepts only '+' and '/' for 62 and 63, so text in the URL alphabet must have its '-' and '_'
  // replaced first, as DecodeJwtExpiryUtc does. -1 marks a character outside the alphabet.
  auto value = [](char c) -> int {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    return -1;
  };
  // Rejecting uneven lengths also keeps text[i + j] below within bounds. Empty text passes and
  // decodes to an empty string, not to none.
  if (text.size() % 4 != 0) return std::nullopt;
  std::string out;
  for (std::size_t i = 0; i < text.size(); i += 4) {
    int quad[4];
    int padding = 0;
    for (int j = 0; j < 4; ++j) {
      char c = text[i + j];
      if (c == '=') {
        // Padding only at the very end, and only in the last two places.
        if (i + 4 != text.size() || j < 2) return std::nullopt;
        ++padding;
        quad[j] = 0;
        continue;
      }
      // A digit after padding, as in "TW=u", is malformed.
      if (padding) return std::nullopt;
      quad[j] = value(c);
      if (quad[j] < 0) return std::nullopt;
    }
    // Four 6-bit digits make 24 bits, read back as three bytes: "TWFu" is 19, 22, 5, 46, which
    // gives 0x4D616E, or "Man". Each '=' drops one byte from the end, so "TWE=" gives only "Ma".
    std::uint32_t bits = (quad[0] << 18) | (quad[1] << 12) | (quad[2] << 6) | quad[3];
    out.push_back(static_cast<char>((bits >> 16) & 0xFF));
    if (padding < 2) out.push_back(static_cast<char>((bits >> 8) & 0xFF));
    if (padding < 1) out.push_back(static_cast<char>(bits & 0xFF));
  }
  return out;
}

}  // namespace

Clock::time_point FirebaseVerifyEmailOperation::DecodeJwtExpiryUtc(const std::string& idToken) {
  // Used whenever the expiry cannot be read, so a token of unexpected form yields an assumed half
  // hour instead of failing a sign-in that has already succeeded.
  auto fallback = [] { return Clock::now() + std::chrono::minutes(30); };
  auto firstDot = idToken.find('.');
  if (firstDot == std::string::npos) return fallback();
  auto secondDot = idToken.find('.', firstDot + 1);
  // The payload is the part between the first two dots. With a single dot, everything after it is
  // taken.
  std::string payload = idToken.substr(firstDot + 1, secondDot == std::string::npos ? std::string::npos
                                                                                    : secondDot - firstDot - 1);
  std::replace(payload.begin(), payload.end(), '-', '+');
  std::replace(payload.begin(), payload.end(), '_', '/');
  // JWT parts come without padding: 26 characters get "==" and 27 get "=", making 28 either way. A
  // remainder of 1 is impossible in base64; it is left alone, DecodeBase64 rejects it, and the
  // fallback applies.
  if (payload.size() % 4 == 2) payload += "==";
  if (payload.size() % 4 == 3) payload += "=";
  auto json = DecodeBase64(payload);
  if (!json) return fallback();
  // A plain text search, not a JSON parse: the first "exp": anywhere in the payload is used, and
  // the digits must follow the colon directly. The 6 below is the length of that key with its
  // quotes and colon.
  auto at = json->find("\"exp\":");
  if (at == std::string::npos) return fallback();
  const char* begin = json->data() + at + 6;
  const char* end = json->data() + json->size();
  const char* digits = begin;
  while (digits != end && *digits >= '0' && *digits <= '9') ++digits;
  std::int64_t seconds = 0;
  // In {"exp":1700000000} the digits end at the brace, and 1700000000 is read as seconds since the
  // Unix epoch. No digits, as with a space or minus sign after the colon, or a number too large
  // for 64 bits gives the fallback.
  auto [stop, error] = std::from_chars(begin, digits, seconds);
  if (begin == digits || error != std::errc() || stop != digits) return fallback();
  return Clock::time_point(std::chrono::duration_cast<Clock::duration>(std::chrono::seconds(seconds)));
}

FirebaseVerifyEmailOperation::VerifyEmailResponse FirebaseVerifyEmailOperation::ReadVerifyEmailResponse(
    const nlohmann::json& reply) {
  // A reply of the wrong shape throws instead of being read as far as possible, so a malformed
  // answer cannot pass for a verified address. Fields that are absent or null are allowed and keep
  // their defaults.
  if (!reply.is_object()) throw Framework::Exception("verifyEmailCode: invalid response");
  VerifyEmailResponse response;
  // Only a present, non-null value of another type is an error; the field's name goes into the
  // message.
  auto text = [&](const char* name, std::string& into) {
    auto found = reply.find(name);
    if (found == reply.end() || found->is_null()) return;
    if (!found->is_string())
      throw Framework::Exception(std::string("verifyEmailCode: \"") + name + "\" is not a text");
    into = found->get<std::string>();
  };
  text("linkUrl", response.linkUrl);
  text("message", response.message);
  if (auto found = reply.find("error"); found != reply.end() && !found->is_null()) {
    std::optional<AuthenticationError> error;
    // The error may arrive as a number or as a name. Both must end in a defined
    // AuthenticationError.
    if (found->is_number_integer()) {
      auto number = found->get<std::int64_t>();
      // The range is tested before narrowing: 4294967297 would otherwise become 1 and might pass
      // for a defined error.
      if (number >= INT32_MIN && number <= INT32_MAX) {
        auto value = static_cast<AuthenticationError>(static_cast<std::int32_t>(number));
        if (Platform::EnumIsDefined(value)) error = value;
      }
    } else if (found->is_string()) {
      error = Platform::EnumParse<AuthenticationError>(found->get<std::string>());
    }
    // Also reached by other JSON types, such as true or an object, since neither branch above sets
    // a value for them.
    if (!error) throw Framework::Exception("verifyEmailCode: \"error\" is not an authentication error");
    response.error = *error;
  }
  return response;
}

Task<FirebaseVerifyEmailOperation::VerifyEmailResponse> FirebaseVerifyEmailOperation::VerifyEmailCodeAsync(
    std::string email, std::string code) {
  nlohmann::json payload = nlohmann::json::object();
  payload["build"] = nlohmann::json(_adapter->Settings().buildProperties());
  payload["email"] = std::move(email);
  payload["code"] = std::move(code);
  // Sent without the operation's cancellation token; ExecuteAsync checks for cancellation once the
  // reply has been read.
  nlohmann::json reply = co_await _adapter->CallFunctionAsync(FirebaseVerifyEmailFunctionName, std::move(payload));
  co_return ReadVerifyEmailResponse(reply);
}

IdentityOperation::ResultPtr FirebaseVerifyEmailOperation::CreateResultOnException(std::exception_ptr exception) {
  return FromException<AssertionResult>(exception);
}

Task<IdentityOperation::ResultPtr> FirebaseVerifyEmailOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure<AssertionResult>(AuthenticationError::Cancelled, kCancelled);
  if (_email.empty() || _code.empty())
    co_return Failure<AssertionResult>(AuthenticationError::InvalidRequest,
                                       "Email and code/link are required to verify email.");
  // First half: the function checks the code and answers with a sign-in link. Nobody is signed in
  // by this step; that happens when the link is completed below.
  VerifyEmailResponse verified = co_await VerifyEmailCodeAsync(_email, _code);
  if (IsCancelRequested()) co_return Failure<AssertionResult>(AuthenticationError::Cancelled, kCancelled);
  // The reply's own error is used unchanged and comes before the link test, so a refused code is
  // reported as such and not as an empty link.
  if (verified.error != AuthenticationError::None)
    co_return Failure<AssertionResult>(verified.error, "verifyEmailCode failed: " + verified.message);
  if (verified.linkUrl.empty())
    co_return Failure<AssertionResult>(AuthenticationError::InvalidRequest, "verifyEmailCode returned an empty link.");

  // Cleared before the wait, so if the completion throws, the member does not still hold the text
  // of an earlier run.
  _lastNativeErrorMessage.clear();
  _lastNativeErrorMessage = co_await _adapter->CompleteEmailLinkAsync(_email, verified.linkUrl, CancellationToken());
  if (!_lastNativeErrorMessage.empty())
    co_return Failure<AssertionResult>(MapNativeError(_lastNativeErrorMessage), _lastNativeErrorMessage);
  if (IsCancelRequested()) co_return Failure<AssertionResult>(AuthenticationError::Cancelled, kCancelled);

  // CompleteEmailLinkAsync returns only an error text, so the user has to be read back from the
  // client, and an empty error text alone is not taken as proof of a sign-in.
  std::optional<std::string> subject = _adapter->CurrentUserId();
  if (!_adapter->IsSignedIn() || !subject || subject->empty())
    co_return Failure<AssertionResult>(AuthenticationError::Unauthenticated,
                                       "No current Firebase user after processing email link.");
  // Not tied to the operation's cancellation: the user is already signed in by now, and the token
  // is needed both for the assertion and for its expiry.
  std::string idToken = co_await _adapter->GetIdTokenAsync(false, {});
  if (idToken.empty())
    co_return Failure<AssertionResult>(AuthenticationError::Unknown, "Empty Firebase ID token after processing email link.");
  // While the verified user is signed in: the next starts sign the address in by this device.
  co_await _adapter->RememberDeviceForEmailAsync(_email, _canonicalId, CancellationToken());
  // This path has no lifetime from a function, so the expiry is read from the ID token itself. The
  // assertion is given no id; _canonicalId serves only to remember the device above.
  co_return Asserted(std::make_shared<const IdentityAssertion>(ProviderId, std::nullopt, _email, *subject, idToken,
                                                               DecodeJwtExpiryUtc(idToken)));
}

// --- is an address in use ---------------------------------------------------------------------

bool FirebaseCheckEmailInUseOperation::ReadReply(const nlohmann::json& reply) {
  // Throws on every reply it cannot read, because returning false would tell the caller that the
  // address is free. Both fields are checked for type before the value of "response", so a refusal
  // that lacks "emailInUse" is reported as a missing field.
  const std::string prefix = std::string("Function ") + FirebaseFunctionName + " failed. ";
  if (!reply.is_object()) throw Framework::Exception(prefix + "Data returned was not a dictionary");
  auto response = reply.find("response");
  if (response == reply.end() || !response->is_string())
    throw Framework::Exception(prefix + "\"response\" was either missing or not a string");
  auto inUse = reply.find("emailInUse");
  if (inUse == reply.end() || !inUse->is_boolean())
    throw Framework::Exception(prefix + "\"emailInUse\" was either missing or not a bool");
  if (response->get<std::string>() != "ok")
    throw Framework::Exception(prefix + "Response was " + response->get<std::string>());
  return inUse->get<bool>();
}

EmailInUseOperation::ResultPtr FirebaseCheckEmailInUseOperation::CreateResultOnException(std::exception_ptr exception) {
  return FromException<InUseResult>(exception);
}

Task<EmailInUseOperation::ResultPtr> FirebaseCheckEmailInUseOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure<InUseResult>(AuthenticationError::Cancelled, kCancelled);
  // Only an empty address is stopped here; its format is not tested.
  if (_email.empty())
    co_return Failure<InUseResult>(AuthenticationError::InvalidRequest, "A valid email is required to check if it's in use");
  nlohmann::json payload = nlohmann::json::object();
  payload["email"] = _email;
  nlohmann::json reply = co_await _adapter->CallFunctionAsync(FirebaseFunctionName, std::move(payload));
  bool inUse = ReadReply(reply);
  // The answer is dropped if a cancellation came in during the call, which itself runs without a
  // cancellation token.
  if (IsCancelRequested()) co_return Failure<InUseResult>(AuthenticationError::Cancelled, kCancelled);
  co_return std::make_shared<const InUseResult>(inUse);
}

// --- refresh, sign-out, deletion ----------------------------------------------------------------

IdentityNoValueOperation::ResultPtr FirebaseRefreshOperation::CreateResultOnException(std::exception_ptr exception) {
  return FromException<NoValueResult>(exception);
}

Task<IdentityNoValueOperation::ResultPtr> FirebaseRefreshOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure<NoValueResult>(AuthenticationError::Cancelled, kCancelled);
  // The token is thrown away: the call is made for the forced refresh, and its success is the
  // result. A failure, such as nobody being signed in, shows only as an exception from the
  // adapter.
  co_await _adapter->GetIdTokenAsync(true, {});
  co_return Done();
}

IdentityNoValueOperation::ResultPtr FirebaseSignOutOperation::CreateResultOnException(std::exception_ptr exception) {
  return FromException<NoValueResult>(exception);
}

Task<IdentityNoValueOperation::ResultPtr> FirebaseSignOutOperation::ExecuteAsync() {
  if (IsCancelRequested()) co_return Failure<NoValueResult>(AuthenticationError::Cancelled, kCancelled);
  // Nothing is removed from the secret store here, in contrast to the deletion below.
  _adapter->SignOut();
  co_return Done();
}

IdentityNoValueOperation::ResultPtr FirebaseDeleteOperation::CreateResultOnException(std::exception_ptr exception) {
  return FromException<NoValueResult>(exception);
}

Task<IdentityNoValueOperation::ResultPtr> FirebaseDeleteOperation::ExecuteAsync() {
  // Read before the deletion, as the removal of the secret below needs the id after the user is
  // gone.
  std::optional<std::string> subject = _adapter->CurrentUserId();
  if (!_adapter->IsSignedIn() || !subject)
    co_return Failure<NoValueResult>(AuthenticationError::Unauthenticated, "No Firebase user is signed in.");
  // If the deletion fails or is cancelled, the exception skips the removal below, so the secret is
  // kept for an account that may still exist.
  co_await _adapter->DeleteCurrentUserAsync(CancellationToken());
  // The account is gone at the identity platform, and with it the need for its secret.
  _adapter->Secrets().Remove(*subject);
  co_return Done();
}

}  // namespace Quillarc::Providers::Firebase::Services::Authentication
