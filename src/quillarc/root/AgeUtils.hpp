#pragma once
// The account-age badge of the profile views: how long ago an account was made, as a number,
// its unit (days, months or years, singular for exactly one) and a badge colour.

#include <chrono>
#include <string>

#include "platform/engine/core/EnumNames.hpp"

namespace Quillarc {

AERORIG_ENUM(AccountAgeBadgeColour, int, (Invalid, 0), (Bronze, 1), (Silver, 2), (Gold, 3));

class ScreenManager;

class AgeUtils {
 public:
  explicit AgeUtils(const ScreenManager& texts) : m_texts(texts) { RefreshStrings(); }

  // Takes the unit texts from the overlay's shared texts, without their "{0} " placeholder.
  void RefreshStrings();

  // The dates are calendar dates; `today` is the device's local date.
  void GetPresentationInfo(std::chrono::year_month_day accountCreationDate, AccountAgeBadgeColour& badgeColour,
                           std::string& label, std::string& value) const;
  void GetPresentationInfo(std::chrono::year_month_day accountCreationDate, std::chrono::year_month_day today,
                           AccountAgeBadgeColour& badgeColour, std::string& label, std::string& value) const;

 private:
  std::string _stringDaysSingularProcessed;
  std::string _stringDaysPluralProcessed;
  std::string _stringMonthsSingularProcessed;
  std::string _stringMonthsPluralProcessed;
  std::string _stringYearsSingularProcessed;
  std::string _stringYearsPluralProcessed;
  const ScreenManager& m_texts;
};

}  // namespace Quillarc
