/*
 * Converts a boxed value to the type a member needs by trying rules in a fixed order: none, text
 * targets, same or base class, then a switch on the source's kind. A pair that no rule covers ends
 * as none. The string cases rely on the two parsers, which report bad input by returning false;
 * ConvertFromTo turns that into a FormatException.
 */
#include "kit/databinding/DataConversion.hpp"

#include <charconv>
#include <cmath>
#include <limits>

#include "kit/databinding/FormatException.hpp"
#include "kit/databinding/TruncateFormatProvider.hpp"

namespace Tessarine::DataBinding {

namespace {

bool IsWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsWhite(text.back())) text.remove_suffix(1);
  return text;
}

// Folds only the ASCII letters, so the result does not depend on the locale.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    char y = b[i] >= 'A' && b[i] <= 'Z' ? static_cast<char>(b[i] - 'A' + 'a') : b[i];
    if (x != y) return false;
  }
  return true;
}

// Casting a float outside the int range is undefined in C++, so the limits are tested first. The
// upper test uses 2147483648 because a float cannot hold 2147483647 exactly. NaN fails both
// comparisons and needs its own test. In range, -2.7 gives -2.
std::int32_t TruncateToInt(float value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483648.0f) return std::numeric_limits<std::int32_t>::max();
  if (value <= -2147483648.0f) return std::numeric_limits<std::int32_t>::min();
  return static_cast<std::int32_t>(value);
}

BoxedValue Compare(DataSourceUtils::Operator op, std::int32_t input, int reference) {
  return BoxedValue::Of(DataSourceUtils::PerformOperation(op, input, reference));
}

[[noreturn]] void ThrowNotANumber(const std::string& text) {
  throw FormatException("The input string '" + text + "' was not in a correct format.");
}

}  // namespace

BoxedValue DataConversion::ConvertFromTo(const BoxedValue& from, const DataType& toType, std::string_view stringFormat,
                                         DataSourceUtils::Operator comparison, int compareTo, std::string& textBuffer) {
  const ValueKind to = toType.kind;
  if (from.IsNone()) return to == ValueKind::String ? BoxedValue::Borrow(Detail::EmptyString()) : BoxedValue();

  if (to == ValueKind::String) {
    if (stringFormat.empty()) {
      if (from.Kind() == ValueKind::String) return from;
      textBuffer.clear();
      from.AppendText(textBuffer);
    } else {
      textBuffer.clear();
      TruncateFormatProvider::AppendFormat(textBuffer, stringFormat, from);
    }
    // The result refers to the caller's buffer, which must stay alive and unchanged for as long as
    // the result is used.
    return BoxedValue::Borrow(textBuffer);
  }

  const DataType& type = *from.Type();
  if (SameType(type, toType)) return from;
  // Climbs from the value's class towards the root, converting the pointer at every step because a
  // base part may lie at another address. For C derived from B derived from A and target A, the
  // pointer goes through C's toBase, then B's. A target that is not a base of the value's class
  // gives none.
  if (type.kind == ValueKind::Object && to == ValueKind::Object) {
    const void* pointer = from.Pointer();
    for (const DataType* t = &type; t->base; ) {
      pointer = t->toBase(pointer);
      t = t->base();
      if (SameType(*t, toType)) return from.Retyped(toType, pointer);
    }
    return {};
  }

  switch (type.kind) {
    case ValueKind::Enum:
      if (to == ValueKind::Bool) return Compare(comparison, static_cast<std::int32_t>(from.AsEnumValue()), compareTo);
      if (to == ValueKind::Int) return BoxedValue::Of(static_cast<std::int32_t>(from.AsEnumValue()));
      break;
    case ValueKind::Int:
      if (to == ValueKind::Bool) return Compare(comparison, from.AsInt(), compareTo);
      if (to == ValueKind::Float) return BoxedValue::Of(static_cast<float>(from.AsInt()));
      break;
    case ValueKind::Float:
      // Compared as doubles because a float cannot hold every int: a reference of 16777217 would
      // round to 16777216.
      if (to == ValueKind::Bool)
        return BoxedValue::Of(DataSourceUtils::PerformOperation(comparison, static_cast<double>(from.AsFloat()),
                                                                static_cast<double>(compareTo)));
      if (to == ValueKind::Int) return BoxedValue::Of(TruncateToInt(from.AsFloat()));
      break;
    case ValueKind::String: {
      const std::string& text = from.AsString();
      // Only emptiness counts, so the texts "false" and "0" also give true.
      if (to == ValueKind::Bool) return BoxedValue::Of(!text.empty());
      if (to == ValueKind::Int) {
        std::int32_t value = 0;
        if (!TryParseInt(text, value)) ThrowNotANumber(text);
        return BoxedValue::Of(value);
      }
      if (to == ValueKind::Float) {
        float value = 0.0f;
        if (!TryParseFloat(text, value)) ThrowNotANumber(text);
        return BoxedValue::Of(value);
      }
      break;
    }
    case ValueKind::Array:
      if (to == ValueKind::Bool) return BoxedValue::Of(!from.AsArray()->empty());
      if (to == ValueKind::Int) return BoxedValue::Of(static_cast<std::int32_t>(from.AsArray()->size()));
      break;
    case ValueKind::Bool:
      if (to == ValueKind::Int) return BoxedValue::Of(std::int32_t{from.AsBool() ? 1 : 0});
      if (to == ValueKind::Float) return BoxedValue::Of(from.AsBool() ? 1.0f : 0.0f);
      break;
    default:
      break;
  }
  return {};
}

bool DataConversion::TryParseInt(std::string_view text, std::int32_t& value) noexcept {
  text = Trim(text);
  // from_chars accepts a minus but no plus, so the plus is removed by hand. Without the second
  // test "+-5" would read as -5.
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  if (text.empty()) return false;
  auto result = std::from_chars(text.data(), text.data() + text.size(), value, 10);
  // The whole text must be used up, so "12a" fails. A number outside the 32-bit range, such as
  // 2147483648, fails too instead of saturating, and value is then left as it was.
  return result.ec == std::errc{} && result.ptr == text.data() + text.size();
}

bool DataConversion::TryParseFloat(std::string_view text, float& value) noexcept {
  text = Trim(text);
  bool negative = false;
  // The sign is set aside here and put back at the end, so the digits collected below never start
  // with one and "+-5" is refused.
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  if (EqualsIgnoreCase(text, "Infinity") || text == "\u221E") {
    value = negative ? -std::numeric_limits<float>::infinity() : std::numeric_limits<float>::infinity();
    return true;
  }
  if (EqualsIgnoreCase(text, "NaN")) {
    value = std::numeric_limits<float>::quiet_NaN();
    return true;
  }
  // Digits, one point, an exponent; group separators are dropped from the integer digits.
  char digits[128];
  std::size_t length = 0;
  bool seenPoint = false, seenExponent = false, seenDigit = false;
  for (char c : text) {
    // Group sizes are not checked: "1,234.5" becomes "1234.5", and "1,2" reads as 12. A comma
    // before the first digit or after the point is refused.
    if (c == ',' && !seenPoint && !seenExponent && seenDigit) continue;
    // A sign inside the number counts only right after the exponent letter: "1e-5" passes, "1-5"
    // does not.
    bool exponentSign = (c == '+' || c == '-') && length > 0 && (digits[length - 1] == 'e' || digits[length - 1] == 'E');
    if (c >= '0' && c <= '9')
      seenDigit = seenDigit || !seenExponent;
    else if (c == '.' && !seenPoint && !seenExponent)
      seenPoint = true;
    else if ((c == 'e' || c == 'E') && !seenExponent && seenDigit)
      seenExponent = true;
    else if (!exponentSign)
      return false;
    // The limit applies to the characters kept, after commas are dropped; longer input fails and
    // is not cut short.
    if (length == sizeof digits) return false;
    digits[length++] = c;
  }
  if (!seenDigit) return false;
  float parsed = 0.0f;
  auto result = std::from_chars(digits, digits + length, parsed, std::chars_format::general);
  // Catches an exponent without digits: for "1e" from_chars stops after the 1.
  if (result.ptr != digits + length) return false;
  // from_chars gives the same error for too large and too small, so the number is read again as a
  // double: 1e39 is above 1 and becomes infinity, 1e-50 becomes zero. When even a double cannot
  // hold it, the exponent's sign decides, as with 1e400 and 1e-400.
  if (result.ec == std::errc::result_out_of_range) {
    // Too large reads as infinity, too small as zero.
    std::string_view number(digits, length);
    double wide = 0.0;
    bool huge = std::from_chars(digits, digits + length, wide, std::chars_format::general).ec == std::errc{}
                    ? std::fabs(wide) > 1.0
                    : number.find("e-") == std::string_view::npos && number.find("E-") == std::string_view::npos;
    parsed = huge ? std::numeric_limits<float>::infinity() : 0.0f;
  } else if (result.ec != std::errc{}) {
    return false;
  }
  value = negative ? -parsed : parsed;
  return true;
}

}  // namespace Tessarine::DataBinding
