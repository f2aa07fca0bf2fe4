#pragma once
// A post's send time as a card shows it: the date and time in UTC in the general format of
// the player's language.

#include <optional>
#include <string>

namespace Quillarc::UI::Inbox {

// None for a time that is not decimal Unix seconds.
std::optional<std::string> CardDate(const std::string& unixSeconds, const std::string& languageCode);

}  // namespace Quillarc::UI::Inbox
