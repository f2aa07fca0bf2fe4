#pragma once
// The outcome of a services operation: failures are values, never exceptions. Records are
// immutable and shared between the operation, its task and its subscribers, so they are
// handed out as std::shared_ptr<const ...>.
//
// A success carries the error enumeration's zero value, which in many features names a real
// failure: test IsSuccess() first, never Error().

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Quillarc::Framework {

template <typename TError>
class OperationResult {
  static_assert(std::is_enum_v<TError>, "OperationResult needs the feature's error enumeration");

 public:
  using ErrorType = TError;

  // A success.
  OperationResult() : m_isSuccess(true), m_error{} {}

  // A failure; a null message stays null.
  OperationResult(TError error, std::optional<std::string> errorMessage)
      : m_isSuccess(false), m_error(error), m_errorMessage(std::move(errorMessage)) {}

  virtual ~OperationResult() = default;

  bool IsSuccess() const { return m_isSuccess; }
  TError Error() const { return m_error; }
  const std::optional<std::string>& ErrorMessage() const { return m_errorMessage; }

 private:
  bool m_isSuccess;
  TError m_error;
  std::optional<std::string> m_errorMessage;
};

}  // namespace Quillarc::Framework
