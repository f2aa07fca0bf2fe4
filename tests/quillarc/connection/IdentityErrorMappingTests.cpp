// How identity failures become authentication errors, and the small readers of the identity
// operations: the expiry of an ID token, the link sign-in's error text, and the replies of
// the verification and in-use functions.

#include <gtest/gtest.h>

#include <chrono>
#include <exception>

#include "platform/tasks/Exceptions.hpp"
#include "platform/vendors/identity/IdentityErrors.hpp"
#include "quillarc/connection/identity/FirebaseAuthenticationErrorMapper.hpp"
#include "quillarc/connection/identity/FirebaseIdentityOperations.hpp"

namespace Quillarc::Tests {
namespace {

using Providers::Firebase::Services::Authentication::FirebaseAuthenticationErrorMapper;
using Providers::Firebase::Services::Authentication::FirebaseCheckEmailInUseOperation;
using Providers::Firebase::Services::Authentication::FirebaseVerifyEmailOperation;
using Framework::Services::Authentication::AuthenticationError;
using Platform::Identity::AuthError;
using Platform::Identity::IdentityException;
using E = AuthenticationError;

// The thrown type is exactly T, so even an int can be made into a failure. The mapper's choice by
// type depends on the type not being lost here.
template <typename T>
std::exception_ptr Make(T error) {
  return std::make_exception_ptr(std::move(error));
}

// An exception wrapping another, as a failure of a group of tasks carries its first one.
std::exception_ptr Wrapping(std::exception_ptr inner, const char* outerMessage) {
  // The inner throw makes the given failure the current one, which throw_with_nested then stores
  // inside the outer exception. The outer catch returns that pair as one pointer. The inner
  // pointer must not be null, because rethrowing null is undefined.
  try {
    try {
      std::rethrow_exception(inner);
    } catch (...) {
      std::throw_with_nested(std::runtime_error(outerMessage));
    }
  } catch (...) {
    return std::current_exception();
  }
}

struct MapCase {
  const char* what;
  std::exception_ptr exception;
  E expected;
};

// The cases fix an order of precedence. A cancelled task is recognised by its type, even inside a
// wrapper; then a known identity code decides, whatever the message says; only after that is the
// message searched for words.
TEST(IdentityErrorMapping, ExceptionsMapByKindThenCodeThenWords) {
  // Words are matched without regard to case and may sit inside longer ones.
  // "issueCustomTokenWithEmail: invalid response" holds both "invalid" and "token" and so gives
  // Unauthenticated. "invalid token: expired" holds them too, but the expiry is looked for first.
  // "No current user. Sign in first." has no telling word and stays Unknown, as does a thrown int,
  // which has no message.
  const MapCase cases[] = {
      {"nothing", nullptr, E::Unknown},
      {"cancelled task", Make(Framework::TaskCanceledException(Framework::CancellationToken())), E::Cancelled},
      {"cancelled task inside a wrapper",
       Wrapping(Make(Framework::TaskCanceledException(Framework::CancellationToken())), "one or more errors"),
       E::Cancelled},
      {"wrapper without an inner failure reads its own words",
       Make(std::runtime_error("One or more errors: the connection was refused")), E::Network},
      {"e-mail in use (8)", Make(IdentityException(AuthError::EmailAlreadyInUse, "whatever")), E::EmailInUse},
      {"cancelled (58)", Make(IdentityException(AuthError::Cancelled, "whatever")), E::Cancelled},
      {"recent login (9)", Make(IdentityException(AuthError::RequiresRecentLogin, "x")), E::ReauthRequired},
      {"action code expired (26)", Make(IdentityException(AuthError::ExpiredActionCode, "x")), E::Expired},
      {"code 17 is not in the table: its words decide",
       Make(IdentityException(AuthError::InvalidUserToken, "INVALID_ID_TOKEN: invalid token")), E::Unauthenticated},
      {"code 17 with no telling words", Make(IdentityException(AuthError::InvalidUserToken, "nope")), E::Unknown},
      {"refused, in capitals", Make(std::runtime_error("Connection REFUSED by peer")), E::Network},
      {"invalid and token", Make(std::runtime_error("The token is invalid")), E::Unauthenticated},
      {"expired before invalid-and-token", Make(std::runtime_error("invalid token: expired")), E::Expired},
      {"user disabled", Make(std::runtime_error("User disabled by admin")), E::Unauthenticated},
      {"wrong password", Make(std::runtime_error("Wrong password")), E::Unauthenticated},
      {"the adapter's missing-token text", Make(std::runtime_error("issueCustomTokenWithEmail: invalid response")),
       E::Unauthenticated},
      {"the adapter's no-user text", Make(Framework::InvalidOperationException("No current user. Sign in first.")),
       E::Unknown},
      {"not a standard exception", Make(42), E::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(FirebaseAuthenticationErrorMapper::Map(c.exception), c.expected) << c.what;
}

// The status decides first, and the body matters only within 409 and 429. So 500 with
// "rate_limited" is still Server, while 409 with "taken" falls back to InvalidRequest like the
// other refusals.
TEST(IdentityErrorMapping, HttpStatusAndBody) {
  struct Case {
    int status;
    const char* body;
    E expected;
  };
  // Bodies are trimmed and compared without case: "  RePlay" with a line break after it counts as
  // "replay". Statuses 200 and 399 also give Server, so a caller should come here only once it
  // knows that the request failed.
  const Case cases[] = {
      {500, "rate_limited", E::Server}, {399, "", E::Server},          {200, "", E::Server},
      {400, "bad_one_time_token", E::InvalidRequest},                   {404, "", E::InvalidRequest},
      {409, "replay", E::Conflict},     {409, "  RePlay\n", E::Conflict}, {409, "taken", E::InvalidRequest},
      {429, "  RATE_LIMITED  ", E::RateLimited},                          {429, "slow down", E::InvalidRequest},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FirebaseAuthenticationErrorMapper::MapHttp(c.status, c.body), c.expected) << c.status << " " << c.body;
}

TEST(IdentityErrorMapping, TransportTextAndLinkErrors) {
  EXPECT_EQ(FirebaseAuthenticationErrorMapper::MapTransport(""), E::Unknown);
  EXPECT_EQ(FirebaseAuthenticationErrorMapper::MapTransport("Request timeout after 15000 ms"), E::Network);
  EXPECT_EQ(FirebaseAuthenticationErrorMapper::MapTransport("Name resolution failed"), E::Network);
  // The transport reader does not derive Cancelled from the text of a message, so a caller has to
  // notice a cancellation before it gets here.
  EXPECT_EQ(FirebaseAuthenticationErrorMapper::MapTransport("The operation was canceled."), E::Unknown);

  // No text gives InvalidRequest here but Unknown from the transport reader above. The two readers
  // have different fallbacks, which also catch the texts they do not know.
  EXPECT_EQ(FirebaseVerifyEmailOperation::MapNativeError(""), E::InvalidRequest);
  // Error names match in lower case as well as in capitals.
  EXPECT_EQ(FirebaseVerifyEmailOperation::MapNativeError("error_expired_action_code"), E::Expired);
  EXPECT_EQ(FirebaseVerifyEmailOperation::MapNativeError("ERROR_INVALID_ACTION_CODE"), E::InvalidCode);
  EXPECT_EQ(FirebaseVerifyEmailOperation::MapNativeError("native_start_failed"), E::InvalidRequest);
  EXPECT_EQ(FirebaseVerifyEmailOperation::MapNativeError("cancelled"), E::InvalidRequest);
}

// The expiry comes from the token's middle part. A token that cannot be read does not raise an
// error but gets an assumed life of thirty minutes, so callers have a time to work with in either
// case.
TEST(IdentityTokenExpiry, TheExpClaimOrHalfAnHourFromNow) {
  using Clock = std::chrono::system_clock;
  auto epochPlus = [](int seconds) { return Clock::time_point(std::chrono::seconds(seconds)); };
  // {"exp":60}, unpadded as in a token
  EXPECT_EQ(FirebaseVerifyEmailOperation::DecodeJwtExpiryUtc("h.eyJleHAiOjYwfQ.s"), epochPlus(60));
  // {"sub":"a-b?","exp":1700000000}: URL-safe letters in the payload
  EXPECT_EQ(FirebaseVerifyEmailOperation::DecodeJwtExpiryUtc("h.eyJzdWIiOiJhLWI_IiwiZXhwIjoxNzAwMDAwMDAwfQ.s"),
            epochPlus(1700000000));

  // The first of these is valid JSON, yet it counts as unreadable: the number has to follow the
  // colon directly. The others lack a payload, cannot be decoded or have no expiry claim.
  const char* unreadable[] = {
      "h.eyJleHAiOiA2MH0.s",  // {"exp": 60}: a space after the colon
      "no-dot-at-all",
      "h.!!!not-base64!!!.s",
      "h.eyJpYXQiOjYwfQ.s",   // {"iat":60}: no exp
      "h..s",
  };
  for (const char* token : unreadable) {
    // The call reads the clock itself, so its result cannot be compared with one exact time. It
    // has to lie between thirty minutes after a reading taken before the call and thirty minutes
    // after one taken later.
    auto before = Clock::now();
    auto expiry = FirebaseVerifyEmailOperation::DecodeJwtExpiryUtc(token);
    EXPECT_GE(expiry, before + std::chrono::minutes(30)) << token;
    EXPECT_LE(expiry, Clock::now() + std::chrono::minutes(30)) << token;
  }
}

// The checks run in this order: the reply is a map, "response" is a string, "emailInUse" is a
// bool, and only then "response" has to be "ok". The first check that fails chooses the message.
TEST(IdentityFunctionReplies, InUseReplyIsCheckedInItsOrder) {
  using Json = nlohmann::json;
  EXPECT_TRUE(FirebaseCheckEmailInUseOperation::ReadReply(Json{{"response", "ok"}, {"emailInUse", true}}));
  EXPECT_FALSE(FirebaseCheckEmailInUseOperation::ReadReply(Json{{"response", "ok"}, {"emailInUse", false}}));
  struct Case {
    Json reply;
    const char* message;
  };
  const Case failing[] = {
      {Json::array(), "Function checkEmailInUse failed. Data returned was not a dictionary"},
      {Json{{"emailInUse", true}}, "Function checkEmailInUse failed. \"response\" was either missing or not a string"},
      // A refusal without the flag speaks of the flag, not of the response.
      {Json{{"response", "no"}}, "Function checkEmailInUse failed. \"emailInUse\" was either missing or not a bool"},
      {Json{{"response", "ok"}, {"emailInUse", "yes"}},
       "Function checkEmailInUse failed. \"emailInUse\" was either missing or not a bool"},
      {Json{{"response", "busy"}, {"emailInUse", false}}, "Function checkEmailInUse failed. Response was busy"},
  };
  for (const auto& c : failing) {
    try {
      FirebaseCheckEmailInUseOperation::ReadReply(c.reply);
      // Reached only when nothing was thrown. ADD_FAILURE does not return, so the remaining
      // replies are still tried.
      ADD_FAILURE() << c.reply.dump();
    } catch (const std::exception& error) {
      EXPECT_STREQ(error.what(), c.message);
    }
  }
}

// A missing field takes its default, while one that is present with a wrong type or an unknown
// value throws. Changing either half would hide a malformed reply or reject a short one.
TEST(IdentityFunctionReplies, VerificationReplyTakesTheErrorAsNumberOrName) {
  using Json = nlohmann::json;
  auto read = FirebaseVerifyEmailOperation::ReadVerifyEmailResponse;
  EXPECT_EQ(read(Json{{"linkUrl", "https://x/?oobCode=1"}, {"error", 0}, {"message", ""}}).linkUrl,
            "https://x/?oobCode=1");
  // The number is taken as the value of the error enumeration, so 5 reads as InvalidCode.
  // Reordering that enumeration would change what replies mean.
  EXPECT_EQ(read(Json{{"error", 5}, {"message", "Invalid code"}}).error, E::InvalidCode);
  EXPECT_EQ(read(Json{{"error", "Expired"}}).error, E::Expired);
  // An empty map is a valid reply without an error and without a link. Refusing the empty link is
  // left to the operation.
  EXPECT_EQ(read(Json::object()).error, E::None);
  EXPECT_THROW(read(Json("text")), std::exception);
  // A number outside the enumeration throws and is not cast into a value that has no name.
  EXPECT_THROW(read(Json{{"error", 99}}), std::exception);
  EXPECT_THROW(read(Json{{"error", "Nonsense"}}), std::exception);
  EXPECT_THROW(read(Json{{"linkUrl", 3}}), std::exception);
}

}  // namespace
}  // namespace Quillarc::Tests
