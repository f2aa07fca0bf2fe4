#include <gtest/gtest.h>

#include <string>

#include "platform/engine/core/TextEncoding.hpp"

namespace TextEncoding = Platform::UI::TextEncoding;

namespace {

struct EncodingCase {
  char32_t cp;
  std::string bytes;   // what Append writes
  std::string scalar;  // what AppendScalar writes
};

const std::string kReplacement = "\xEF\xBF\xBD";

}  // namespace

TEST(TextEncoding, EachLengthsEdgesEncodeAndOnlyScalarValuesPassAppendScalar) {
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
    std::string raw = "a";
    TextEncoding::Append(raw, c.cp);
    EXPECT_EQ(raw, "a" + c.bytes);
    std::string checked = "a";
    TextEncoding::AppendScalar(checked, c.cp);
    EXPECT_EQ(checked, "a" + c.scalar);
  }
}

TEST(TextEncoding, WhatDecodeReadsAppendWritesBackUnchanged) {
  // Surrogates and values past U+10FFFF included: an edited text keeps the bytes it came with.
  const std::string text = "A\xC3\xA9\xE2\x82\xAC\xED\xA0\x80\xF0\x9F\x8F\x81\xF4\x90\x80\x80";
  std::string written;
  for (std::size_t i = 0; i < text.size();) TextEncoding::Append(written, TextEncoding::Decode(text, i));
  EXPECT_EQ(written, text);
}
