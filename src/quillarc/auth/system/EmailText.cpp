#include "quillarc/auth/system/EmailText.hpp"

#include <unicode/uchar.h>
#include <unicode/utf8.h>

namespace Quillarc::Systems::Authentication {

namespace {

// The next code point, folded; a malformed byte reads as itself so it still compares.
UChar32 NextFolded(std::string_view text, int32_t& at) {
  UChar32 c;
  U8_NEXT(reinterpret_cast<const uint8_t*>(text.data()), at, static_cast<int32_t>(text.size()), c);
  if (c < 0) return static_cast<unsigned char>(text[at - 1]) | 0x110000;
  return u_foldCase(c, U_FOLD_CASE_DEFAULT);
}

}  // namespace

bool EmailsEqualIgnoringCase(std::string_view a, std::string_view b) {
  int32_t i = 0, j = 0;
  while (i < static_cast<int32_t>(a.size()) && j < static_cast<int32_t>(b.size()))
    if (NextFolded(a, i) != NextFolded(b, j)) return false;
  return i == static_cast<int32_t>(a.size()) && j == static_cast<int32_t>(b.size());
}

}  // namespace Quillarc::Systems::Authentication
