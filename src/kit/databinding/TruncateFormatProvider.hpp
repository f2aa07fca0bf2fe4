#pragma once
// TruncateFormatProvider: the format provider of a binding's text conversion. Format items
// "T<n>" on a float or double truncate toward zero to n decimals ({0:T1} shows 2.79 as 2.7
// and -2.79 as -2.7); every other item is written as the composite formatter writes it.
//
// The truncation works on the value's shortest decimal text, not on value * 10^n: the
// product of a binary fraction rounds below the next integer (0.29 * 100 is 28.999...), which
// showed 0.29 as 0.28 and the float 0.7 as 0.6.
//
// Numbers are written in the invariant culture, as every text of the program is.

#include <string>
#include <string_view>

#include "kit/databinding/BoxedValue.hpp"

namespace Tessarine::DataBinding {

class TruncateFormatProvider {
 public:
  // Appends the composite format with `argument` as {0}. Throws FormatException for a bad
  // truncating item.
  static void AppendFormat(std::string& out, std::string_view format, const BoxedValue& argument);

  // One format item: `format` is the item's format text, "" when it has none.
  static void Format(std::string& out, std::string_view format, const BoxedValue& argument);

 private:
  static void HandleOtherFormats(std::string& out, std::string_view format, const BoxedValue& argument);
};

}  // namespace Tessarine::DataBinding
