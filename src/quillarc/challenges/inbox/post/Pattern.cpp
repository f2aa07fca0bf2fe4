#include "quillarc/challenges/inbox/post/Pattern.hpp"

#define PCRE2_CODE_UNIT_WIDTH 8
#include <pcre2.h>

#include <cstdint>
#include <memory>
#include <stdexcept>

namespace Quillarc::Framework::Systems::Messaging {

namespace {

struct MatchData {
  explicit MatchData(const pcre2_code* code) : data(pcre2_match_data_create_from_pattern(code, nullptr)) {}
  ~MatchData() { pcre2_match_data_free(data); }
  pcre2_match_data* data;
};

int Match(const pcre2_code* code, std::string_view text, std::size_t from, MatchData& match, std::uint32_t options = 0) {
  return pcre2_match(code, reinterpret_cast<PCRE2_SPTR>(text.data()), text.size(), from, options, match.data, nullptr);
}

// The bytes of the character that begins at `at` (text already checked as UTF-8).
std::size_t CharacterLength(std::string_view text, std::size_t at) {
  std::size_t end = at + 1;
  while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) ++end;
  return end - at;
}

}  // namespace

Pattern::Pattern(std::string_view expression) {
  int error = 0;
  PCRE2_SIZE offset = 0;
  m_code = pcre2_compile(reinterpret_cast<PCRE2_SPTR>(expression.data()), expression.size(), PCRE2_UTF | PCRE2_UCP,
                         &error, &offset, nullptr);
  if (!m_code) {
    PCRE2_UCHAR message[256];
    pcre2_get_error_message(error, message, sizeof message);
    throw std::invalid_argument("bad pattern: " + std::string(reinterpret_cast<const char*>(message)));
  }
}

Pattern::~Pattern() { pcre2_code_free(m_code); }

bool Pattern::IsMatch(std::string_view text) const {
  MatchData match(m_code);
  return Match(m_code, text, 0, match) >= 0;
}

std::optional<std::string> Pattern::Group(std::string_view text, const char* name) const {
  MatchData match(m_code);
  if (Match(m_code, text, 0, match) < 0) return std::nullopt;
  PCRE2_UCHAR* found = nullptr;
  PCRE2_SIZE length = 0;
  if (pcre2_substring_get_byname(match.data, reinterpret_cast<PCRE2_SPTR>(name), &found, &length) != 0)
    return std::nullopt;
  std::string value(reinterpret_cast<const char*>(found), length);
  pcre2_substring_free(found);
  return value;
}

std::string Pattern::Replace(std::string_view text,
                             const std::function<std::string(std::string_view group)>& with) const {
  MatchData match(m_code);
  std::string out;
  std::size_t from = 0;
  // The first match checks the whole text as UTF-8 once; the later ones start where an
  // earlier match ended, on a character boundary, and skip the check, which would otherwise
  // read the rest of the text again from every match.
  std::uint32_t options = 0;
  while (from <= text.size()) {
    const int groups = Match(m_code, text, from, match, options);
    if (groups < 0) break;  // no further match, or (first match only) text that is no UTF-8
    options = PCRE2_NO_UTF_CHECK;
    const PCRE2_SIZE* ovector = pcre2_get_ovector_pointer(match.data);
    const std::size_t start = ovector[0], end = ovector[1];
    const std::size_t groupStart = groups > 1 ? ovector[2] : start, groupEnd = groups > 1 ? ovector[3] : end;
    out.append(text.substr(from, start - from));
    out += with(text.substr(groupStart, groupEnd - groupStart));
    if (end == start) {
      // An empty match moves on by one character so the loop ends.
      if (start >= text.size()) {
        from = start + 1;
        break;
      }
      const std::size_t length = CharacterLength(text, start);
      out.append(text.substr(start, length));
      from = start + length;
    } else {
      from = end;
    }
  }
  if (from < text.size()) out.append(text.substr(from));
  return out;
}

}  // namespace Quillarc::Framework::Systems::Messaging
