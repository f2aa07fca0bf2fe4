#include "platform/vendors/store/Decimal.hpp"

namespace Platform::Store {

namespace {

constexpr std::int64_t kMicrosPerUnit = 1'000'000;

std::string Digits(std::int64_t micros, int minimumFraction) {
  bool negative = micros < 0;
  // Unsigned, so the most negative amount has a magnitude too.
  std::uint64_t magnitude = negative ? 0 - static_cast<std::uint64_t>(micros) : static_cast<std::uint64_t>(micros);
  std::string whole = std::to_string(magnitude / kMicrosPerUnit);
  std::string fraction = std::to_string(magnitude % kMicrosPerUnit);
  fraction.insert(0, 6 - fraction.size(), '0');
  while (static_cast<int>(fraction.size()) > minimumFraction && fraction.back() == '0') fraction.pop_back();
  std::string text = (negative && magnitude != 0 ? "-" : "") + whole;
  if (!fraction.empty()) text += "." + fraction;
  return text;
}

}  // namespace

std::string Decimal::ToString() const { return Digits(m_micros, 0); }

std::string Decimal::ToPriceText() const {
  // Rounded half away from zero to cents first: a price in micros may carry more.
  std::int64_t cents = (m_micros >= 0 ? m_micros + 5'000 : m_micros - 5'000) / 10'000;
  return Digits(cents * 10'000, 2);
}

}  // namespace Platform::Store
