#pragma once
// A result record that also carries the value the operation produced. Note the order of the
// type parameters: error first, value second (the operation classes name the value first).

#include <optional>
#include <string>
#include <utility>

#include "quillarc/framework/operations/OperationResult.hpp"

namespace Quillarc::Framework {

template <typename TError, typename TValue>
class OperationResultWithValue : public OperationResult<TError> {
 public:
  using ValueType = TValue;

  // A success carrying the value; an empty or null value is still a success.
  explicit OperationResultWithValue(TValue value) : m_value(std::move(value)) {}

  // A failure; the value is the type's default (null, 0, false or an all-zero record).
  OperationResultWithValue(TError error, std::optional<std::string> errorMessage)
      : OperationResult<TError>(error, std::move(errorMessage)), m_value{} {}

  const TValue& Value() const { return m_value; }

 private:
  TValue m_value;
};

}  // namespace Quillarc::Framework
