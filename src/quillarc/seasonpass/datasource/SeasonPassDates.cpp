/*
 * Turns UTC instants into display text through ICU. Both public functions build a formatter for
 * the language code and pass it to one shared helper, which converts the time and returns UTF-8.
 * When ICU can't supply the formatter, the result is an empty string.
 */
#include "quillarc/seasonpass/datasource/SeasonPassDates.hpp"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <memory>

namespace Quillarc::DataSources::SeasonPass::SeasonPassDates {

namespace {

icu::Locale LocaleOf(const std::string& languageCode) {
  return icu::Locale(languageCode.empty() ? "en" : languageCode.c_str());
}

std::string Format(icu::DateFormat* format, std::chrono::sys_seconds utc) {
  if (!format) return std::string();
  icu::UnicodeString text;
  // UDate is a double counting milliseconds since the epoch, so the whole seconds are scaled: 90
  // becomes 90000.0.
  format->format(static_cast<UDate>(utc.time_since_epoch().count()) * 1000.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace

// The formatters keep ICU's default zone, the device's local one.
std::string FormatDate(std::chrono::sys_seconds utc, const std::string& languageCode) {
  const icu::Locale locale = LocaleOf(languageCode);
  // Only the exact code "en" gets the long pattern; a regional code such as "en-GB" takes its
  // locale's short date below.
  if (languageCode == "en") {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(icu::UnicodeString("MMMM d, yyyy"), locale, status);
    return U_SUCCESS(status) ? Format(&format, utc) : std::string();
  }
  std::unique_ptr<icu::DateFormat> format(icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
  return Format(format.get(), utc);
}

std::string FormatShortTime(std::chrono::sys_seconds utc, const std::string& languageCode) {
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createTimeInstance(icu::DateFormat::kShort, LocaleOf(languageCode)));
  return Format(format.get(), utc);
}

}  // namespace Quillarc::DataSources::SeasonPass::SeasonPassDates
