/*
 * Turns a send time in decimal Unix seconds into display text: a strict parse first, then ICU
 * formatting in GMT for the given language, with no result when the parse fails or no formatter
 * can be made.
 */
#include "quillarc/challenges/inbox/ui/InboxDates.hpp"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <charconv>
#include <memory>

namespace Quillarc::UI::Inbox {

std::optional<std::string> CardDate(const std::string& unixSeconds, const std::string& languageCode) {
  long long seconds = 0;
  const auto [end, error] = std::from_chars(unixSeconds.data(), unixSeconds.data() + unixSeconds.size(), seconds);
  // The whole text must be the number: "1700000000" passes, "12a" stops before its end, and a
  // value too large for long long sets the error.
  if (unixSeconds.empty() || error != std::errc() || end != unixSeconds.data() + unixSeconds.size()) return std::nullopt;
  const icu::Locale locale(languageCode.empty() ? "en" : languageCode.c_str());
  std::unique_ptr<icu::DateFormat> format(
      icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
  if (!format) return std::nullopt;
  format->setTimeZone(*icu::TimeZone::getGMT());
  icu::UnicodeString text;
  // ICU counts in milliseconds, so 1700000000 s is passed as 1700000000000.
  format->format(static_cast<UDate>(seconds) * 1000.0, text);
  std::string out;
  text.toUTF8String(out);
  return out;
}

}  // namespace Quillarc::UI::Inbox
