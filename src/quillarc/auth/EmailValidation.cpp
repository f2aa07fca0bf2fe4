/*
 * Splits the text at its first "@" and runs the same dot-splitting loop over both halves, each
 * with its own check for a part.
 */
#include "quillarc/auth/EmailValidation.hpp"

namespace Quillarc {

namespace {

bool IsAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsLocalChar(char c) {
  return IsAsciiAlnum(c) || std::string_view("!#$%&'*+/=?^_`{|}~-").find(c) != std::string_view::npos;
}

// Parts separated by single dots, none empty, each passing the check.
template <typename PartCheck>
bool DotSeparated(std::string_view text, int minimumParts, PartCheck check) {
  int parts = 0;
  while (true) {
    // Without a further dot, substr takes the whole rest. "a..b" fails on its empty middle part
    // and "a." on its empty last one.
    std::size_t dot = text.find('.');
    std::string_view part = text.substr(0, dot);
    if (part.empty() || !check(part)) return false;
    ++parts;
    if (dot == std::string_view::npos) break;
    text.remove_prefix(dot + 1);
  }
  return parts >= minimumParts;
}

bool IsLocalAtom(std::string_view atom) {
  for (char c : atom)
    if (!IsLocalChar(c)) return false;
  return true;
}

// front() and back() need a non-empty label; DotSeparated rejects empty parts before it calls the
// check.
bool IsDomainLabel(std::string_view label) {
  if (!IsAsciiAlnum(label.front()) || !IsAsciiAlnum(label.back())) return false;
  for (char c : label)
    if (!IsAsciiAlnum(c) && c != '-') return false;
  return true;
}

}  // namespace

bool EmailValidation::IsEmailValid(std::string_view text) {
  std::size_t at = text.find('@');
  if (at == std::string_view::npos) return false;
  // A second "@" ends up in the domain, where no label accepts it. "a@b" fails because one label
  // is fewer than two.
  return DotSeparated(text.substr(0, at), 1, IsLocalAtom) && DotSeparated(text.substr(at + 1), 2, IsDomainLabel);
}

}  // namespace Quillarc
