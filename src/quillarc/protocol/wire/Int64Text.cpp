#include "quillarc/protocol/wire/Int64Text.hpp"

#include <limits>

#include "quillarc/protocol/wire/WireExceptions.hpp"

namespace Quillarc::Wire {

namespace {

// The white space .NET trims around a number: tab to carriage return, and the space.
bool IsNumberSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

}  // namespace

std::int64_t ParseInt64View(const std::optional<std::string>& text) {
  return text ? ParseInt64View(std::string_view(*text)) : 0;
}

std::int64_t ParseInt64View(std::string_view text) {
  if (text.empty()) return 0;
  std::size_t begin = 0, end = text.size();
  while (begin < end && IsNumberSpace(text[begin])) ++begin;
  while (end > begin && IsNumberSpace(text[end - 1])) --end;
  bool negative = false;
  if (begin < end && (text[begin] == '+' || text[begin] == '-')) negative = text[begin++] == '-';
  if (begin == end) throw FormatException("Input string was not in a correct format.");
  // Accumulate as a negative number: its range holds the minimum's magnitude.
  std::int64_t value = 0;
  constexpr std::int64_t kMin = std::numeric_limits<std::int64_t>::min();
  bool overflow = false;
  for (std::size_t i = begin; i < end; ++i) {
    char c = text[i];
    if (c < '0' || c > '9') throw FormatException("Input string was not in a correct format.");
    int digit = c - '0';
    if (value < (kMin + digit) / 10) overflow = true;  // keep scanning: a later bad digit is a format error
    if (!overflow) value = value * 10 - digit;
  }
  if (overflow || (!negative && value == kMin))
    throw OverflowException("Value was either too large or too small for an Int64.");
  return negative ? value : -value;
}

std::string Int64Text(std::int64_t value) { return std::to_string(value); }

}  // namespace Quillarc::Wire
