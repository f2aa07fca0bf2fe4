#pragma once
// LocalizedString: what an editor field of "localised text" holds: the name of a term of the
// localisation tables, resolved to the current language whenever it is read (see
// Localization for the fallbacks).

#include <optional>
#include <string>
#include <string_view>

namespace Platform {

struct LocalizedString {
  std::string mTerm;

  LocalizedString() = default;
  LocalizedString(std::string term) : mTerm(std::move(term)) {}
  LocalizedString(const char* term) : mTerm(term ? term : "") {}

  bool IsEmpty() const noexcept { return mTerm.empty(); }
  // The term's text, or nothing: no term, no current engine, or no table has the term.
  std::optional<std::string> TryTranslation() const;
  // The same, empty for nothing.
  std::string ToString() const;

  friend bool operator==(const LocalizedString&, const LocalizedString&) = default;
};

}  // namespace Platform
