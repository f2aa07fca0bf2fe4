#pragma once
// 64-bit numbers travel as decimal text. The view of such a field parses the stored text each
// time it is read, the way the server's clients do: none or empty is 0; otherwise optional
// white space, an optional sign and decimal digits, else FormatException, or OverflowException
// when the number does not fit.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Quillarc::Wire {

std::int64_t ParseInt64View(const std::optional<std::string>& text);
std::int64_t ParseInt64View(std::string_view text);

// The invariant decimal text a request stores for a 64-bit field.
std::string Int64Text(std::int64_t value);

}  // namespace Quillarc::Wire
