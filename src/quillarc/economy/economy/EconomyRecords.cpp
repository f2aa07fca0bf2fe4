/*
 * Turns quantity text into a number while a Currency is being constructed, so bad text leaves no
 * half-built record.
 */
#include "quillarc/economy/economy/EconomyRecords.hpp"

#include <charconv>
#include <stdexcept>

namespace Quillarc::Framework::Systems::Economy {

namespace {

std::int64_t ParseQuantity(const std::string& text) {
  std::int64_t value = 0;
  const char* end = text.data() + text.size();
  auto [at, error] = std::from_chars(text.data(), end, value);
  // Parsing must consume the whole text: "-5" gives -5, but "12.5" stops at the point and throws,
  // as do "+5", " 5" and 9223372036854775808, one past the maximum.
  if (text.empty() || error != std::errc() || at != end)
    throw std::invalid_argument("Currency quantity is not a whole number: \"" + text + "\"");
  return value;
}

}  // namespace

Currency::Currency(std::string id, const std::string& quantityText)
    : Id(std::move(id)), Quantity(ParseQuantity(quantityText)) {}

}  // namespace Quillarc::Framework::Systems::Economy
