/*
 * Turns an account's creation date into a badge colour, a unit text and a number. RefreshStrings
 * caches the six unit texts, so it has to run again before changed translations show up in a
 * label. The overload without a second date adds today's local date and calls the other, which
 * counts whole months and shows days below one month and years from twelve on.
 */
#include "quillarc/root/AgeUtils.hpp"

#include <ctime>

#include "platform/engine/core/Console.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace Quillarc {

namespace {

using namespace std::chrono;

// A missing translation is logged under `name` and gives an empty text, so the label goes blank
// while the number is still set.
std::string Processed(const Platform::LocalizedString& text, const char* name) {
  std::optional<std::string> translation = text.TryTranslation();
  if (!translation) {
    Platform::Console::LogError(std::string("AgeUtils: the localised text ") + name +
                                " is missing; check the translation set-up");
    return std::string();
  }
  std::string result = *translation;
  // Erases the placeholder together with its trailing space, four characters: "{0} days" becomes
  // "days". A placeholder without a space after it stays.
  for (std::size_t at; (at = result.find("{0} ")) != std::string::npos;) result.erase(at, 4);
  return result;
}

// The date `months` months after `start`, on the same day or the month's last one.
year_month_day AddMonths(year_month_day start, int months) {
  // The addition carries into the year. 31 January plus one month gives 28 February, or 29 in a
  // leap year.
  year_month shifted = year_month(start.year(), start.month()) + std::chrono::months(months);
  day last = year_month_day_last(shifted.year(), month_day_last(shifted.month())).day();
  return year_month_day(shifted.year(), shifted.month(), start.day() > last ? last : start.day());
}

year_month_day LocalToday() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  // tm_year counts from 1900 and tm_mon from 0, hence the two corrections.
  return year_month_day(year(local.tm_year + 1900), month(static_cast<unsigned>(local.tm_mon + 1)),
                        day(static_cast<unsigned>(local.tm_mday)));
}

}  // namespace

void AgeUtils::RefreshStrings() {
  _stringDaysSingularProcessed = Processed(m_texts.DAYS_SINGULAR, "DAYS_SINGULAR");
  _stringDaysPluralProcessed = Processed(m_texts.DAYS_PLURAL, "DAYS_PLURAL");
  _stringMonthsSingularProcessed = Processed(m_texts.MONTHS_SINGULAR, "MONTHS_SINGULAR");
  _stringMonthsPluralProcessed = Processed(m_texts.MONTHS_PLURAL, "MONTHS_PLURAL");
  _stringYearsSingularProcessed = Processed(m_texts.YEARS_SINGULAR, "YEARS_SINGULAR");
  _stringYearsPluralProcessed = Processed(m_texts.YEARS_PLURAL, "YEARS_PLURAL");
}

void AgeUtils::GetPresentationInfo(year_month_day accountCreationDate, AccountAgeBadgeColour& badgeColour,
                                   std::string& label, std::string& value) const {
  GetPresentationInfo(accountCreationDate, LocalToday(), badgeColour, label, value);
}

// Example: created 15 January, today 10 March. The calendar months differ by 2, but 15 March is
// still ahead, so the loop drops to 1: Silver, number 1, singular text.
void AgeUtils::GetPresentationInfo(year_month_day created, year_month_day today, AccountAgeBadgeColour& badgeColour,
                                   std::string& label, std::string& value) const {
  // Whole months first (a month after the 31st ends on the month's last day), then days.
  int months = (int(today.year()) - int(created.year())) * 12 +
               (int(unsigned(today.month())) - int(unsigned(created.month())));
  while (months > 0 && sys_days(AddMonths(created, months)) > sys_days(today)) --months;
  if (months < 0) months = 0;
  const int days = static_cast<int>((sys_days(today) - sys_days(AddMonths(created, months))).count());

  int number;
  const std::string* singular;
  const std::string* plural;
  if (months == 0) {
    badgeColour = AccountAgeBadgeColour::Bronze;
    number = days;
    singular = &_stringDaysSingularProcessed;
    plural = &_stringDaysPluralProcessed;
  } else if (months < 12) {
    badgeColour = AccountAgeBadgeColour::Silver;
    number = months;
    singular = &_stringMonthsSingularProcessed;
    plural = &_stringMonthsPluralProcessed;
  } else {
    badgeColour = AccountAgeBadgeColour::Gold;
    // Integer division drops the year in progress: 23 months show as 1.
    number = months / 12;
    singular = &_stringYearsSingularProcessed;
    plural = &_stringYearsPluralProcessed;
  }
  label = number == 1 ? *singular : *plural;
  value = std::to_string(number);
}

}  // namespace Quillarc
