/*
 * Translates SDK results into a service error paired with a text. The result's type picks the
 * error directly, except for HTTPError, whose numeric code is looked up in one table that holds
 * the voice and authentication answers side by side. The two public mappers share that table and
 * the text format but judge the same failure differently. The functions keep no state.
 */
#include "quillarc/voice/provider/DiscordErrorMapper.hpp"

#include <array>

namespace Quillarc::Providers::Discord {

namespace {

using Platform::ChatVoice::ErrorType;
using V = Framework::Services::VoiceChat::VoiceChatError;
using A = Framework::Services::Authentication::AuthenticationError;

// The code of the table's first row. Rows are found by position, so adding, removing or moving one
// shifts the meaning of every code after it.
constexpr std::int32_t kFirstCode = 4000;

// Codes 4000 to 4022 in order.
constexpr std::array<std::pair<V, A>, 23> kCodes{{
    {V::Unknown, A::Unknown},
    {V::InvalidArgument, A::InvalidRequest},
    {V::InvalidArgument, A::InvalidRequest},
    {V::ClientNotReady, A::Unauthenticated},
    {V::AuthenticationFailed, A::ReauthRequired},
    {V::OperationCancelled, A::Cancelled},
    {V::ClientNotReady, A::Expired},
    {V::Unknown, A::InvalidRequest},
    {V::RateLimited, A::RateLimited},
    {V::TimedOut, A::Expired},
    {V::ProviderError, A::Server},
    {V::ProviderError, A::Server},
    {V::ProviderError, A::Server},
    {V::InvalidArgument, A::InvalidRequest},
    {V::InvalidArgument, A::InvalidRequest},
    {V::NetworkError, A::Network},
    {V::Unknown, A::Forbidden},
    {V::Unknown, A::Unknown},
    {V::Unknown, A::Unknown},
    {V::Unknown, A::Unknown},
    {V::InvalidArgument, A::InvalidRequest},
    {V::RateLimited, A::RateLimited},
    {V::NetworkError, A::ReauthRequired},
}};

// Gives null outside the table: 4008 is row 8, rate limited in both columns, while 3999 and 4023
// have no row. The lower bound is checked before the subtraction is used as an unsigned index.
const std::pair<V, A>* CodeRow(std::int32_t code) {
  if (code < kFirstCode || code >= kFirstCode + static_cast<std::int32_t>(kCodes.size())) return nullptr;
  return &kCodes[static_cast<std::size_t>(code - kFirstCode)];
}

// Prefixes the SDK's text, so "timeout" becomes "error: timeout"; an empty SDK text leaves only
// the prefix.
std::string FailureText(const Platform::ChatVoice::ClientResult& result) { return "error: " + result.error; }

}  // namespace

// A code without a row gives the same Unknown as rows that say so, so callers cannot tell the two
// apart.
V DiscordErrorMapper::MapErrorCode(std::int32_t code) {
  const auto* row = CodeRow(code);
  return row ? row->first : V::Unknown;
}

A DiscordErrorMapper::MapErrorCodeAuth(std::int32_t code) {
  const auto* row = CodeRow(code);
  return row ? row->second : A::Unknown;
}

std::pair<V, std::string> DiscordErrorMapper::Map(const Platform::ChatVoice::ClientResult& result) {
  switch (result.type) {
    case ErrorType::None: return {V::None, "Success!"};
    case ErrorType::NetworkError: return {V::NetworkError, FailureText(result)};
    // Only this type reads errorCode. Code 4022, for example, is NetworkError here but
    // ReauthRequired in MapAuthError.
    case ErrorType::HTTPError: return {MapErrorCode(result.errorCode), FailureText(result)};
    case ErrorType::ClientNotReady: return {V::ClientNotReady, FailureText(result)};
    // Disabled and Aborted both count as a cancelled operation for voice; the authentication
    // mapping keeps them apart as Server and Cancelled.
    case ErrorType::Disabled: return {V::OperationCancelled, FailureText(result)};
    case ErrorType::ClientDestroyed: return {V::ClientNotReady, FailureText(result)};
    case ErrorType::ValidationError: return {V::ExceptionOccurred, FailureText(result)};
    case ErrorType::Aborted: return {V::OperationCancelled, FailureText(result)};
    case ErrorType::AuthorizationFailed: return {V::ClientNotReady, FailureText(result)};
    case ErrorType::RPCError: return {V::ExceptionOccurred, FailureText(result)};
  }
  // Reached only by a type value outside the cases above. The switch has no default, which lets
  // compilers warn when a new type is not handled.
  return {V::NetworkError, FailureText(result)};
}

std::pair<A, std::string> DiscordErrorMapper::MapAuthError(const Platform::ChatVoice::ClientResult& result) {
  switch (result.type) {
    case ErrorType::None: return {A::None, "Success!"};
    case ErrorType::NetworkError: return {A::Network, FailureText(result)};
    case ErrorType::HTTPError: return {MapErrorCodeAuth(result.errorCode), FailureText(result)};
    case ErrorType::ClientNotReady: return {A::Unauthenticated, FailureText(result)};
    case ErrorType::Disabled: return {A::Server, FailureText(result)};
    case ErrorType::ClientDestroyed: return {A::Expired, FailureText(result)};
    case ErrorType::ValidationError: return {A::InvalidRequest, FailureText(result)};
    case ErrorType::Aborted: return {A::Cancelled, FailureText(result)};
    // Asks for a new sign-in, where the voice mapping reports only that the client is not ready.
    case ErrorType::AuthorizationFailed: return {A::ReauthRequired, FailureText(result)};
    case ErrorType::RPCError: return {A::InvalidRequest, FailureText(result)};
  }
  return {A::Network, FailureText(result)};
}

}  // namespace Quillarc::Providers::Discord
