#pragma once
// A regular expression compiled once with PCRE2 (UTF-8, Unicode classes) and matched against
// UTF-8 text: whether it matches, its named groups, and replacement of every match. Text that
// is not UTF-8 matches nothing. Under Unicode classes \d is any script's digit: a pattern
// whose digits are read as numbers names [0-9].

#include <functional>
#include <optional>
#include <string>
#include <string_view>

struct pcre2_real_code_8;

namespace Quillarc::Framework::Systems::Messaging {

class Pattern {
 public:
  explicit Pattern(std::string_view expression);
  ~Pattern();
  Pattern(const Pattern&) = delete;
  Pattern& operator=(const Pattern&) = delete;

  bool IsMatch(std::string_view text) const;
  // The text of the named group in the first match; none without a match.
  std::optional<std::string> Group(std::string_view text, const char* name) const;
  // Every match replaced by what the function makes of it (its first group, or the whole
  // match when the pattern has no group), in time linear in the text.
  std::string Replace(std::string_view text, const std::function<std::string(std::string_view group)>& with) const;

 private:
  pcre2_real_code_8* m_code = nullptr;
};

}  // namespace Quillarc::Framework::Systems::Messaging
