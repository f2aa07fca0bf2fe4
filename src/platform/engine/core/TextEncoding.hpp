#pragma once
// UTF-8 for every text of the program: code points in and out, lengths in characters. A
// malformed byte reads as U+FFFD and is skipped, so no input stops the reading.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <unicode/utf8.h>

namespace Platform::UI::TextEncoding {

// The code point at `i`, moving `i` past it. ICU's strict reading: an overlong form, a
// surrogate or a value past U+10FFFF is no character, and each broken sequence reads as one
// U+FFFD, so "C0 AF" can never pass for a "/".
inline char32_t Decode(std::string_view s, std::size_t& i) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  UChar32 cp;
  U8_NEXT_OR_FFFD(bytes, i, s.size(), cp);
  return static_cast<char32_t>(cp);
}

// Whether the whole text is well-formed UTF-8.
inline bool IsValid(std::string_view s) {
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(s.data());
  for (std::size_t i = 0; i < s.size();) {
    UChar32 cp;
    U8_NEXT(bytes, i, s.size(), cp);
    if (cp < 0) return false;
  }
  return true;
}

// The one UTF-8 encoder. It writes any value up to 0x1FFFFF as its bytes; what Decode reads
// is always a character, so a well-formed text is written back unchanged.
inline void Append(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// A code point that is a character: no surrogate, nothing past U+10FFFF.
inline bool IsScalarValue(char32_t cp) { return cp <= 0x10FFFF && (cp < 0xD800 || cp > 0xDFFF); }

// For texts that leave the program (a peer, a picture, a page): what is no character is
// written as U+FFFD, since readers there refuse the whole text over one such value.
inline void AppendScalar(std::string& out, char32_t cp) { Append(out, IsScalarValue(cp) ? cp : char32_t{0xFFFD}); }

// The text with each broken sequence replaced by U+FFFD.
inline std::string Sanitized(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (std::size_t i = 0; i < s.size();) Append(out, Decode(s, i));
  return out;
}

// UTF-16 units, as the services count the characters of a name.
inline std::size_t Utf16Length(std::string_view s) {
  std::size_t units = 0;
  for (std::size_t i = 0; i < s.size();) units += Decode(s, i) >= 0x10000 ? 2 : 1;
  return units;
}

inline std::size_t Length(std::string_view s) {
  std::size_t count = 0;
  for (std::size_t i = 0; i < s.size(); ++count) Decode(s, i);
  return count;
}

// Removes the last code point.
inline void PopBack(std::string& s) {
  if (s.empty()) return;
  std::size_t i = s.size() - 1;
  while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) --i;
  s.erase(i);
}

}  // namespace Platform::UI::TextEncoding
