#pragma once
// E-mail addresses compared the same on every device: case folded code point by code point
// with the invariant (locale-free) simple folding.

#include <string_view>

namespace Quillarc::Systems::Authentication {

bool EmailsEqualIgnoringCase(std::string_view a, std::string_view b);

}  // namespace Quillarc::Systems::Authentication
