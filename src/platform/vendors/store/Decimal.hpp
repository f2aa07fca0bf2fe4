#pragma once
// An exact amount of money, kept as millionths of the currency's unit: the stores count
// prices in micros, and a price must survive the trip from the store to the screen without
// a binary fraction creeping in (4,990,000 micros is 4.99, never 4.98999).

#include <compare>
#include <cstdint>
#include <string>

namespace Platform::Store {

class Decimal {
 public:
  constexpr Decimal() = default;
  static constexpr Decimal FromMicros(std::int64_t micros) { return Decimal(micros); }

  constexpr std::int64_t Micros() const noexcept { return m_micros; }
  // Invariant culture, no trailing zeros: "4.99", "12.5", "0", "-0.25".
  std::string ToString() const;
  // Two decimals, as a price is shown: "4.99", "12.50".
  std::string ToPriceText() const;

  constexpr auto operator<=>(const Decimal&) const = default;

 private:
  constexpr explicit Decimal(std::int64_t micros) : m_micros(micros) {}
  std::int64_t m_micros = 0;
};

}  // namespace Platform::Store
