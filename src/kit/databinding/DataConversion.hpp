#pragma once
// DataConversion: the conversion that every binding applies before it writes a source value
// into a member. The first rule that applies wins:
//
//   from          to        result
//   none          string    "" (the empty string)
//   none          other     none
//   any           string    the value's default text; with a format, composite formatting
//                           of the format with the value as {0} (TruncateFormatProvider)
//   same type, or a class derived from it: the value unchanged
//   enumeration   bool      compare: its integer value with the reference
//   enumeration   int       its integer value
//   int           bool      compare: the int with the reference
//   int           float     the int as a float
//   float         bool      compare: the float as a double with the reference as a double
//   float         int       truncated toward zero (NaN gives 0; out of range saturates)
//   string        bool      true when not empty
//   string        int/float parsed (invariant culture); FormatException when it does not
//   array         bool      true when its length is above 0
//   array         int       its length
//   bool          int/float 1 or 0
//   anything else           none
//
// "Compare" is DataSourceUtils::PerformOperation with the binding's operator and reference.

#include <cstdint>
#include <string>
#include <string_view>

#include "kit/databinding/BoxedValue.hpp"
#include "kit/databinding/DataSourceUtils.hpp"

namespace Tessarine::DataBinding {

class DataConversion {
 public:
  // The result may borrow `textBuffer`, which holds the text it produced.
  static BoxedValue ConvertFromTo(const BoxedValue& from, const DataType& toType, std::string_view stringFormat,
                                  DataSourceUtils::Operator comparison, int compareTo, std::string& textBuffer);

  // Decimal integers as the original reads them: white space around, an optional sign.
  static bool TryParseInt(std::string_view text, std::int32_t& value) noexcept;
  // Decimal numbers with an optional fraction, exponent and "," group separators, or
  // Infinity, -Infinity and NaN (any case); too large a number reads as infinity.
  static bool TryParseFloat(std::string_view text, float& value) noexcept;
};

}  // namespace Tessarine::DataBinding
