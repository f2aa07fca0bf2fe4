#pragma once
// The season's dates in the player's language and local time: "MMMM d, yyyy" for English, the
// culture's short date elsewhere, and the culture's short time.

#include <chrono>
#include <string>

namespace Quillarc::DataSources::SeasonPass::SeasonPassDates {

std::string FormatDate(std::chrono::sys_seconds utc, const std::string& languageCode);
std::string FormatShortTime(std::chrono::sys_seconds utc, const std::string& languageCode);

}  // namespace Quillarc::DataSources::SeasonPass::SeasonPassDates
