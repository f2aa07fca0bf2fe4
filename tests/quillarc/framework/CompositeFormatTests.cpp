/*
 * Checks the formatter that fills numbered placeholders such as {0,6:F2} with an argument, an
 * optional width and an optional specifier. The local Format helper packs its arguments and has
 * AppendComposite write into an empty string. The tests go from placeholder syntax through widths
 * and number formats to the kinds of value accepted. Malformed or unsuitable input is expected to
 * give readable text instead of an error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "quillarc/framework/logging/LogLevel.hpp"

using namespace Quillarc::Framework;

namespace {

template <typename... A>
std::string Format(std::string_view format, const A&... args) {
  // The packed arguments are used before this call returns, while the values they were made from
  // still exist. Without arguments the array simply has size zero.
  const std::array<FormatArg, sizeof...(A)> packed{MakeFormatArg(args)...};
  std::string out;
  AppendComposite(out, format, packed);
  return out;
}

// Three kinds of user type: one that can be streamed, one that cannot, and an enum that is printed
// as its number.
struct Streamed {
  int v;
  friend std::ostream& operator<<(std::ostream& os, const Streamed& s) { return os << "S" << s.v; }
};

struct Opaque {};

enum class Plain { Zero, One };

}  // namespace

TEST(CompositeFormat, PlaceholdersIndexesAndBraces) {
  EXPECT_EQ(Format("a {0} b {1} c {0}", 1, "x"), "a 1 b x c 1");
  EXPECT_EQ(Format("{{literal}} {0}", 2), "{literal} 2");
  EXPECT_EQ(Format("{2}{1}{0}", 'a', 'b', 'c'), "cba");
  EXPECT_EQ(Format("no placeholders"), "no placeholders");
}

// An index beyond the arguments, a name instead of a number and an unclosed brace are copied as
// they stand, while valid placeholders in the same text are still filled.
TEST(CompositeFormat, MalformedPlaceholdersAreCopiedNotFatal) {
  EXPECT_EQ(Format("{1} and {0}", 7), "{1} and 7");
  EXPECT_EQ(Format("{x} {0", 7), "{x} {0");
  EXPECT_EQ(Format("lone } brace {0}", 7), "lone } brace 7");
}

// A positive width pads on the left, a negative one on the right. It is a minimum, so "long" is
// not cut to 2, and it applies after the specifier: 3.14 is padded to 6.
TEST(CompositeFormat, Alignment) {
  EXPECT_EQ(Format("[{0,5}]", 42), "[   42]");
  EXPECT_EQ(Format("[{0,-5}]", 42), "[42   ]");
  EXPECT_EQ(Format("[{0,2}]", "long"), "[long]");
  EXPECT_EQ(Format("[{0,6:F2}]", 3.14159), "[  3.14]");
}

struct NumberCase {
  std::string format;
  std::string expected;
};

TEST(CompositeFormat, IntegerSpecifiers) {
  const NumberCase cases[] = {
      {"{0}", "1234"},       {"{0:D}", "1234"},      {"{0:D6}", "001234"},    {"{0:X}", "4D2"},
      {"{0:x}", "4d2"},      {"{0:X8}", "000004D2"}, {"{0:N0}", "1,234"},     {"{0:N}", "1,234.00"},
      {"{0:F2}", "1234.00"}, {"{0:F0}", "1234"},     {"{0:E2}", "1.23E+003"}, {"{0:G}", "1234"},
      {"{0:#,##0}", "1234"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.format, 1234), c.expected) << c.format;
  // The precision counts digits only; the minus sign comes on top.
  EXPECT_EQ(Format("{0:D3}", -5), "-005");
  EXPECT_EQ(Format("{0:X}", -1), "FFFFFFFF");
  // Hexadecimal uses the width of the argument's own type, so -1 gives two digits here and eight
  // for an int.
  EXPECT_EQ(Format("{0:X}", std::int8_t{-1}), "FF");
  EXPECT_EQ(Format("{0:N0}", -1234567), "-1,234,567");
  // The magnitude of this value does not fit in int64, so negating it first would overflow.
  EXPECT_EQ(Format("{0}", std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(Format("{0}", std::numeric_limits<std::uint64_t>::max()), "18446744073709551615");
}

TEST(CompositeFormat, FloatingSpecifiers) {
  EXPECT_EQ(Format("{0:F2}", 3.14159), "3.14");
  EXPECT_EQ(Format("{0:F0}", 2.6), "3");
  EXPECT_EQ(Format("{0:F3}", -0.5), "-0.500");
  EXPECT_EQ(Format("{0:N2}", 1234567.891), "1,234,567.89");
  // Rounding comes before grouping: 999.6 becomes 1000 and only then gets its separator.
  EXPECT_EQ(Format("{0:N0}", 999.6), "1,000");
  EXPECT_EQ(Format("{0:E}", 1234.5678), "1.234568E+003");
  EXPECT_EQ(Format("{0:e1}", 0.000125), "1.3e-004");
  // The exponent 3 is not below the precision 3, so the scientific form is used; 1.5 with G5 stays
  // plain and gets no trailing zeros.
  EXPECT_EQ(Format("{0:G3}", 1234.5678), "1.23E+03");
  EXPECT_EQ(Format("{0:G5}", 1.5), "1.5");
}

TEST(CompositeFormat, FloatingGeneralFormIsShortestRoundTrip) {
  EXPECT_EQ(Format("{0}", 0.1), "0.1");
  EXPECT_EQ(Format("{0}", 1.0), "1");
  EXPECT_EQ(Format("{0}", -2.5), "-2.5");
  EXPECT_EQ(Format("{0}", 3.141592653589793), "3.141592653589793");
  EXPECT_EQ(Format("{0}", 1e14), "100000000000000");
  EXPECT_EQ(Format("{0}", 1e15), "1E+15");
  EXPECT_EQ(Format("{0}", 0.0001), "0.0001");
  EXPECT_EQ(Format("{0}", 0.00001), "1E-05");
  // Must be shortened as a float: widened to double first, the value would show extra digits.
  EXPECT_EQ(Format("{0}", 0.1f), "0.1");
  EXPECT_EQ(Format("{0}", 16777216.0f), "16777216");
  // Size alone does not decide on the exponent form: the larger 16777216 needs all its eight
  // digits and stays plain, while this value has a single significant digit.
  EXPECT_EQ(Format("{0}", 1e7f), "1E+07");
  EXPECT_EQ(Format("{0}", 0.0), "0");
  EXPECT_EQ(Format("{0}", std::numeric_limits<double>::quiet_NaN()), "NaN");
  EXPECT_EQ(Format("{0}", -std::numeric_limits<double>::infinity()), "-Infinity");
  EXPECT_EQ(Format("{0:D2}", 1.5), "1.5");  // unsuitable specifier: general form
}

TEST(CompositeFormat, ValueKinds) {
  EXPECT_EQ(Format("{0} {1}", true, false), "True False");
  EXPECT_EQ(Format("{0}", LogLevel::Warning), "Warning");
  EXPECT_EQ(Format("{0:D}", LogLevel::Warning), "2");
  // An enum with known names still prints its number under D; a value without a name, such as 9,
  // does so by default.
  EXPECT_EQ(Format("{0}", static_cast<LogLevel>(9)), "9");
  EXPECT_EQ(Format("{0}", Plain::One), "1");
  EXPECT_EQ(Format("{0}", std::string("text")), "text");
  EXPECT_EQ(Format("{0}", std::string_view("view")), "view");
  // A typed null pointer and the nullptr literal below are different argument types, so both are
  // tried; each gives empty text.
  const char* nullText = nullptr;
  EXPECT_EQ(Format("[{0}]", nullText), "[]");
  EXPECT_EQ(Format("[{0}]", std::optional<std::string>()), "[]");
  EXPECT_EQ(Format("[{0}]", std::optional<std::string>("set")), "[set]");
  EXPECT_EQ(Format("[{0}]", std::shared_ptr<int>()), "[]");
  EXPECT_EQ(Format("[{0}]", std::make_shared<int>(5)), "[5]");
  EXPECT_EQ(Format("[{0}]", nullptr), "[]");
  EXPECT_EQ(Format("{0}", Streamed{3}), "S3");
  EXPECT_EQ(Format("{0}", std::runtime_error("boom")), "boom");
  // An exception_ptr prints type and message, whereas an exception passed directly prints its
  // message alone.
  EXPECT_EQ(Format("{0}", std::make_exception_ptr(std::runtime_error("boom"))), "std::runtime_error: boom");
  EXPECT_EQ(Format("[{0}]", std::exception_ptr()), "[]");
  // Only part of the text is compared, because how a type name is spelled in full depends on the
  // compiler.
  EXPECT_NE(Format("{0}", Opaque{}).find("Opaque"), std::string::npos);
}
