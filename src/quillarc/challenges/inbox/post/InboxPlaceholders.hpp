#pragma once
// The values a post's text may name in braces ("Hi {player}"). Only the names of the
// allow-list below are filled, from what the messaging system sets; a post can never read a
// device preference or any other stored value through a placeholder.

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Quillarc::Framework::Systems::Messaging {

class InboxPlaceholders {
 public:
  // The signed-in player's display name and the game's name.
  static constexpr std::string_view kAllowed[] = {"player", "game"};

  static bool IsAllowed(std::string_view name);
  // Ignored for a name off the allow-list.
  void Set(std::string_view name, std::string value);
  void Clear(std::string_view name);
  // The value shown for a placeholder: empty for an unknown or unset name. A value is shown
  // as text: its angle brackets cannot open markup.
  std::string ValueFor(std::string_view name) const;

 private:
  std::map<std::string, std::string, std::less<>> m_values;
};

}  // namespace Quillarc::Framework::Systems::Messaging
