/*
 * Builds a table of culture, currency code and symbol from ICU's locales on first use, then
 * answers symbol lookups by scanning it.
 */
#include "platform/vendors/store/CultureCurrencies.hpp"

#include <unicode/uloc.h>
#include <unicode/ucurr.h>
#include <unicode/ustring.h>

namespace Platform::Store {

namespace {

std::string Utf8(const UChar* text, int32_t length) {
  // A UTF-16 unit takes at most three UTF-8 bytes, so this always fits: 3 units get 13 bytes, and
  // "USD" is then cut back to 3.
  std::string out(static_cast<std::size_t>(length) * 4 + 1, '\0');
  int32_t written = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8(out.data(), static_cast<int32_t>(out.size()), &written, text, length, &status);
  if (U_FAILURE(status)) return {};
  out.resize(static_cast<std::size_t>(written));
  return out;
}

std::vector<CultureCurrency> ReadCultures() {
  std::vector<CultureCurrency> cultures;
  for (int32_t i = 0, count = uloc_countAvailable(); i < count; ++i) {
    const char* locale = uloc_getAvailable(i);
    char country[ULOC_COUNTRY_CAPACITY] = {};
    UErrorCode status = U_ZERO_ERROR;
    uloc_getCountry(locale, country, ULOC_COUNTRY_CAPACITY, &status);
    if (U_FAILURE(status) || country[0] == '\0') continue;
    // Three letters and the terminating zero, which ucurr_getName relies on to find the end of the
    // code.
    UChar code[4] = {};
    status = U_ZERO_ERROR;
    int32_t codeLength = ucurr_forLocale(locale, code, 4, &status);
    if (U_FAILURE(status) || codeLength != 3) continue;
    UBool isChoiceFormat = false;
    int32_t symbolLength = 0;
    status = U_ZERO_ERROR;
    // ICU owns the returned text. For a currency it has no symbol for, it answers the code itself
    // with a warning, which U_FAILURE lets through.
    const UChar* symbol = ucurr_getName(code, locale, UCURR_SYMBOL_NAME, &isChoiceFormat, &symbolLength, &status);
    if (U_FAILURE(status) || !symbol) continue;
    cultures.push_back({locale, Utf8(code, codeLength), Utf8(symbol, symbolLength)});
  }
  return cultures;
}

}  // namespace

const std::vector<CultureCurrency>& SpecificCultureCurrencies() {
  static const std::vector<CultureCurrency> cultures = ReadCultures();
  return cultures;
}

// The comparison is exact, so "usd" does not find "USD".
std::string CurrencySymbolOf(std::string_view isoCurrencyCode) {
  for (const CultureCurrency& culture : SpecificCultureCurrencies())
    if (culture.isoCurrencyCode == isoCurrencyCode) return culture.currencySymbol;
  return {};
}

}  // namespace Platform::Store
