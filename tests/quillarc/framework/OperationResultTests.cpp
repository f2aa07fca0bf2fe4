/*
 * Checks that an operation's outcome is stored apart from its error code, since zero can be a real
 * failure code. The constructor decides the outcome: no arguments or a value give a success, a
 * code with a message gives a failure. The variant with a value keeps to the same rule, and on
 * failure it still returns a value, the default of its type.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "quillarc/framework/operations/OperationResult.hpp"
#include "quillarc/framework/operations/OperationResultWithValue.hpp"

using namespace Quillarc::Framework;

namespace {

// A feature whose zero value names a real failure.
enum class DenyError : std::int32_t { Error = 0, Denied = 1, Timeout = 2 };

// The member initialisers make SmallRecord{} a known record of 0 and 0.0f, and the defaulted
// comparison lets EXPECT_EQ compare whole records.
struct SmallRecord {
  int count = 0;
  float ratio = 0.0f;
  bool operator==(const SmallRecord&) const = default;
};

}  // namespace

TEST(OperationResult, SuccessCarriesTheZeroValueEvenWhenItNamesAFailure) {
  OperationResult<DenyError> success;
  EXPECT_TRUE(success.IsSuccess());
  // The same code is reported by zeroFailure in the next test, so callers have to ask IsSuccess()
  // and cannot compare the code with zero.
  EXPECT_EQ(success.Error(), DenyError::Error);
  EXPECT_FALSE(success.ErrorMessage().has_value());
}

TEST(OperationResult, FailureKeepsCodeAndMessageAndANullMessageStaysNull) {
  OperationResult<DenyError> failure(DenyError::Timeout, "took too long");
  EXPECT_FALSE(failure.IsSuccess());
  EXPECT_EQ(failure.Error(), DenyError::Timeout);
  EXPECT_EQ(failure.ErrorMessage(), std::optional<std::string>("took too long"));

  OperationResult<DenyError> nullMessage(DenyError::Denied, std::nullopt);
  EXPECT_FALSE(nullMessage.ErrorMessage().has_value());
  // An empty message is still a message; only std::nullopt means that there is none.
  OperationResult<DenyError> emptyMessage(DenyError::Denied, "");
  ASSERT_TRUE(emptyMessage.ErrorMessage().has_value());
  EXPECT_EQ(*emptyMessage.ErrorMessage(), "");

  // The zero value can be a failure code too.
  OperationResult<DenyError> zeroFailure(DenyError::Error, "boom");
  EXPECT_FALSE(zeroFailure.IsSuccess());
}

TEST(OperationResultWithValue, FailureValueIsTheTypesDefault) {
  // The extra parentheses keep the comma between the template arguments from splitting the macro's
  // arguments.
  EXPECT_EQ((OperationResultWithValue<DenyError, int>(DenyError::Denied, "x").Value()), 0);
  EXPECT_EQ((OperationResultWithValue<DenyError, bool>(DenyError::Denied, "x").Value()), false);
  EXPECT_EQ((OperationResultWithValue<DenyError, SmallRecord>(DenyError::Denied, "x").Value()),
            SmallRecord{});
  EXPECT_EQ(
      (OperationResultWithValue<DenyError, std::shared_ptr<std::string>>(DenyError::Denied, "x").Value()),
      nullptr);
  // Tests the optional itself, which converts to false when it is empty.
  EXPECT_FALSE(
      (OperationResultWithValue<DenyError, std::optional<std::string>>(DenyError::Denied, "x").Value()));
}

TEST(OperationResultWithValue, ValueConstructorIsAlwaysASuccess) {
  OperationResultWithValue<DenyError, SmallRecord> record(SmallRecord{3, 0.5f});
  EXPECT_TRUE(record.IsSuccess());
  EXPECT_EQ(record.Value(), (SmallRecord{3, 0.5f}));
  EXPECT_FALSE(record.ErrorMessage().has_value());

  // A null pointer is passed as the value, so the result is a success that holds null. Callers
  // still have to check the pointer after IsSuccess().
  OperationResultWithValue<DenyError, std::shared_ptr<std::string>> nullValue(nullptr);
  EXPECT_TRUE(nullValue.IsSuccess());
  OperationResultWithValue<DenyError, std::string> emptyValue(std::string{});
  EXPECT_TRUE(emptyValue.IsSuccess());
  EXPECT_EQ(emptyValue.Error(), DenyError::Error);

  // Shared as the base record, it still reads as a success.
  std::shared_ptr<const OperationResult<DenyError>> asBase =
      std::make_shared<const OperationResultWithValue<DenyError, int>>(0);
  // The outcome is read through the base type, so it survives the conversion. The value 0 does not
  // count as a failure either.
  EXPECT_TRUE(asBase->IsSuccess());
}
