#pragma once
// Result records of the chat-and-voice provider's operations: the services layer's records
// with the wait, in seconds, that the SDK asked for before another try (-1: no hint).

#include <optional>
#include <string>
#include <utility>

#include "platform/engine/core/EnumNames.hpp"
#include "quillarc/framework/operations/OperationResultWithValue.hpp"

namespace Quillarc::Providers::Discord {

inline constexpr float kNoRetryHint = -1.0f;

template <typename TError>
class DiscordOperationResult : public Framework::OperationResult<TError> {
 public:
  DiscordOperationResult() = default;
  DiscordOperationResult(TError error, std::optional<std::string> message, float retryAfterSeconds = kNoRetryHint)
      : Framework::OperationResult<TError>(error, std::move(message)), m_retryAfterSeconds(retryAfterSeconds) {}
  float RetryAfterSeconds() const noexcept { return m_retryAfterSeconds; }

 private:
  float m_retryAfterSeconds = kNoRetryHint;
};

template <typename TError, typename TValue>
class DiscordOperationResultWithValue : public Framework::OperationResultWithValue<TError, TValue> {
 public:
  explicit DiscordOperationResultWithValue(TValue value)
      : Framework::OperationResultWithValue<TError, TValue>(std::move(value)) {}
  DiscordOperationResultWithValue(TError error, std::optional<std::string> message, float retryAfterSeconds = kNoRetryHint)
      : Framework::OperationResultWithValue<TError, TValue>(error, std::move(message)),
        m_retryAfterSeconds(retryAfterSeconds) {}
  float RetryAfterSeconds() const noexcept { return m_retryAfterSeconds; }

 private:
  float m_retryAfterSeconds = kNoRetryHint;
};

// "{0}, {1}": the error's name and the message, as the callers' failure texts quote a step.
template <typename TError>
std::string Describe(const Framework::OperationResult<TError>& result) {
  return Platform::EnumName(result.Error()) + ", " + result.ErrorMessage().value_or("");
}

}  // namespace Quillarc::Providers::Discord
