#pragma once
// Whether a text is an e-mail address the account screens accept, ignoring letter case: a
// local part of runs of letters, digits and !#$%&'*+/=?^_`{|}~- joined by single dots, "@",
// then two or more dot-separated labels of letters, digits and inner hyphens. Checked in one
// pass, so a long pasted text costs no backtracking.

#include <string_view>

namespace Quillarc {

class EmailValidation {
 public:
  static bool IsEmailValid(std::string_view text);
};

}  // namespace Quillarc
