#pragma once
// Whether a text is an e-mail address the account screens accept: a local part, one "@" and
// a dotted domain, without spaces.

#include <regex>
#include <string_view>

namespace Quillarc::Framework::Systems::Authentication {

class EmailValidation {
 public:
  static bool IsEmailValid(std::string_view text) {
    if (text.empty()) return false;
    static const std::regex pattern(R"(^[A-Za-z0-9._%+\-']+@[A-Za-z0-9\-]+(\.[A-Za-z0-9\-]+)*\.[A-Za-z]{2,}$)");
    return std::regex_match(text.begin(), text.end(), pattern);
  }
};

}  // namespace Quillarc::Framework::Systems::Authentication
