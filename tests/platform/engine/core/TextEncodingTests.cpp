/*
 * Checks UTF-8 writing and reading at the edges of each encoded length, on well-formed text and on
 * broken bytes. Append encodes whatever code point it is given, while AppendScalar and Sanitized
 * put a replacement where there is no valid character.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/TextEncoding.hpp"

namespace TextEncoding = Platform::UI::TextEncoding;

namespace {

// The two expected results differ only for surrogates and for values above 0x10FFFF.
struct EncodingCase {
  char32_t cp;
  std::string bytes;   // what Append writes
  std::string scalar;  // what AppendScalar writes
};

const std::string kReplacement = "\xEF\xBF\xBD";

}  // namespace

TEST(TextEncoding, EachLengthsEdgesEncodeAndOnlyScalarValuesPassAppendScalar) {
  // The cases come in pairs around each change of length, such as 0x7F with one byte and 0x80 with
  // two. The zero case needs the counted string constructor, because a literal would end at its
  // first null and be empty.
  const EncodingCase cases[] = {
      {U'\0', std::string(1, '\0'), std::string(1, '\0')},
      {0x7F, "\x7F", "\x7F"},
      {0x80, "\xC2\x80", "\xC2\x80"},
      {0x7FF, "\xDF\xBF", "\xDF\xBF"},
      {0x800, "\xE0\xA0\x80", "\xE0\xA0\x80"},
      {0xD7FF, "\xED\x9F\xBF", "\xED\x9F\xBF"},
      {0xD800, "\xED\xA0\x80", kReplacement},
      {0xDFFF, "\xED\xBF\xBF", kReplacement},
      {0xE000, "\xEE\x80\x80", "\xEE\x80\x80"},
      {0xFFFF, "\xEF\xBF\xBF", "\xEF\xBF\xBF"},
      {0x10000, "\xF0\x90\x80\x80", "\xF0\x90\x80\x80"},
      {0x10FFFF, "\xF4\x8F\xBF\xBF", "\xF4\x8F\xBF\xBF"},
      {0x110000, "\xF4\x90\x80\x80", kReplacement},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<unsigned>(c.cp));
    // Starts with a letter to prove that the bytes are added behind existing text.
    std::string raw = "a";
    TextEncoding::Append(raw, c.cp);
    EXPECT_EQ(raw, "a" + c.bytes);
    std::string checked = "a";
    TextEncoding::AppendScalar(checked, c.cp);
    EXPECT_EQ(checked, "a" + c.scalar);
  }
}

TEST(TextEncoding, WellFormedTextReadsBackUnchanged) {
  const std::string text = "A\xC3\xA9\xE2\x82\xAC\xF0\x9F\x8F\x81\xF4\x8F\xBF\xBF";
  std::string written;
  // Decode moves i past what it has read, so the loop has no step of its own.
  for (std::size_t i = 0; i < text.size();) TextEncoding::Append(written, TextEncoding::Decode(text, i));
  EXPECT_EQ(written, text);
  EXPECT_TRUE(TextEncoding::IsValid(text));
  EXPECT_EQ(TextEncoding::Sanitized(text), text);
  EXPECT_EQ(TextEncoding::Length(text), 5u);
  // Three characters take one unit each and two take a pair: 3 + 2 * 2 = 7.
  EXPECT_EQ(TextEncoding::Utf16Length(text), 7u) << "two characters outside the basic plane";
}

TEST(TextEncoding, WhatIsNoCharacterReadsAsReplacements) {
  const std::string mark = kReplacement;
  // Bytes that can't begin or continue a valid sequence each become a mark of their own. A valid
  // beginning that is merely cut short becomes one mark in all, and the text after it is kept.
  const std::pair<std::string, std::string> cases[] = {
      {"a\xFF", "a" + mark},
      {"\xC0\xAF", mark + mark},                        // an overlong '/' is never a '/'
      {"\xE0\x80\xAF", mark + mark + mark},             // nor in three bytes
      {"\xED\xA0\x80", mark + mark + mark},             // a surrogate
      {"\xF4\x90\x80\x80", mark + mark + mark + mark},  // beyond U+10FFFF
      {"\xE2\x82", mark},                               // cut short: one broken sequence
      {"\xE2\x82x", mark + "x"},
      {"\x80x", mark + "x"},                            // a continuation without its lead
  };
  for (const auto& [text, expected] : cases) {
    // Prints the bytes in escaped form, since the raw text isn't readable in a failure message.
    SCOPED_TRACE(testing::PrintToString(text));
    EXPECT_EQ(TextEncoding::Sanitized(text), expected);
    EXPECT_FALSE(TextEncoding::IsValid(text));
    std::size_t i = 0;
    EXPECT_NE(TextEncoding::Decode(text, i), U'/');
  }
}
