/*
 * Checks how boxed values are converted between types, how text is parsed into numbers and how the
 * comparison operators decide. Most conversions run through one table: each row goes to
 * IDataSource::ConvertFromTo with a target type, a format, an operator and a reference, and
 * Describe flattens the result to text for comparison. What a table row can't express, such as
 * shared ownership, exceptions and reuse of a caller's buffer, has tests of its own. The parsing
 * and comparing helpers that deal with single numbers are then called directly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "TestSources.hpp"
#include "kit/databinding/DataConversion.hpp"
#include "kit/databinding/FormatException.hpp"
#include "kit/databinding/TruncateFormatProvider.hpp"
#include "platform/engine/EngineTestSupport.hpp"

using namespace DataBindingTests;
using Operator = DataSourceUtils::Operator;

namespace {

// "kind:value", short enough to read a table by.
std::string Describe(const BoxedValue& v) {
  // The kind is part of the text so that a right value of the wrong type still fails: the int 5
  // gives "int:5", the text "5" gives "string:5".
  switch (v.Kind()) {
    case ValueKind::None:
      return "none";
    case ValueKind::Bool:
      return v.AsBool() ? "bool:true" : "bool:false";
    case ValueKind::Int:
      return "int:" + std::to_string(v.AsInt());
    case ValueKind::Float:
      return "float:" + v.ToString();
    case ValueKind::String:
      return "string:" + v.AsString();
    // Other kinds print their enum name, so an unexpected result is still readable in the failure
    // message.
    default:
      return std::string(Platform::EnumName(v.Kind())) + ":" + v.ToString();
  }
}

// Elements differ just in their second argument, 0 to count - 1; the table depends on the length
// and the class name. A count of 0 gives an empty array, which is not the same as a box holding
// None.
BoxedValue ArrayOf(int count) {
  std::vector<std::shared_ptr<WalletDataSource::CurrencyDetails>> items;
  for (int i = 0; i < count; ++i) items.push_back(std::make_shared<WalletDataSource::CurrencyDetails>("c", i));
  return BoxedValue::Of(DataArray<WalletDataSource::CurrencyDetails>(items));
}

// Rows are filled by position, so the order of these fields must match the table below.
struct ConversionCase {
  const char* name;
  BoxedValue from;
  // Points at the descriptor that TypeOf returns and does not own it.
  const DataType* to;
  std::string format;
  // The operator and reference vary just in rows that convert to bool; other rows pass NotEqualTo
  // and 0.
  Operator op;
  int compareTo;
  std::string expected;
};

// A pair of types with no conversion gives None instead of raising an error: long to int, double
// to float and int to enum all end that way. None itself becomes empty text for a text target,
// even when a format is given, and stays None for int and bool.
TEST(ConvertFromTo, FollowsTheConversionTable) {
  const DataType* text = &TypeOf<std::string>();
  const DataType* boolean = &TypeOf<bool>();
  const DataType* integer = &TypeOf<int>();
  const DataType* single = &TypeOf<float>();
  // Together with the reference 0 this means "anything but zero is true".
  const auto ne = Operator::NotEqualTo;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Truncation cuts toward zero and does not round: 2.79 with T1 gives 2.7, and -2.79 gives -2.7.
  // It must also respect the decimal digits: 0.29 * 100 is slightly below 29 in binary, so
  // multiplying and flooring would give 0.28 where T2 has to give 0.29. For bool targets, floats
  // are compared unrounded, so 0.5 is not equal to 0. Text and arrays go by emptiness and ignore
  // the operator: three elements with EqualTo 0 still give true. Float to int saturates, so 1e10
  // becomes 2147483647, and NaN becomes 0.
  const ConversionCase cases[] = {
      {"none to text is empty", BoxedValue(), text, "", ne, 0, "string:"},
      {"none to text ignores the format", BoxedValue(), text, "{0} pts", ne, 0, "string:"},
      {"none to int is none", BoxedValue(), integer, "", ne, 0, "none"},
      {"none to bool is none", BoxedValue(), boolean, "", ne, 0, "none"},
      {"int default text", BoxedValue::Of(5), text, "", ne, 0, "string:5"},
      {"int with group separators", BoxedValue::Of(1234), text, "{0:N0} pts", ne, 0, "string:1,234 pts"},
      {"bool default text", BoxedValue::Of(true), text, "", ne, 0, "string:True"},
      {"float default text", BoxedValue::Of(0.1f), text, "", ne, 0, "string:0.1"},
      {"long default text", BoxedValue::Of(std::int64_t{9000000000}), text, "", ne, 0, "string:9000000000"},
      {"enum name", BoxedValue::Of(Tier::Gold), text, "", ne, 0, "string:Gold"},
      {"enum number", BoxedValue::Of(Tier::Gold), text, "{0:D}", ne, 0, "string:2"},
      {"text passes", BoxedValue::Of(std::string("hi")), text, "", ne, 0, "string:hi"},
      {"text in a format", BoxedValue::Of(std::string("hi")), text, "<{0}>", ne, 0, "string:<hi>"},
      {"array text", ArrayOf(1), text, "", ne, 0, "string:Tests.DataSources.WalletDataSource+CurrencyDetails[]"},
      {"truncate float", BoxedValue::Of(3.99f), text, "{0:T1}", ne, 0, "string:3.9"},
      {"truncate positive", BoxedValue::Of(2.79), text, "{0:T1}", ne, 0, "string:2.7"},
      {"truncate negative", BoxedValue::Of(-2.79), text, "{0:T1}", ne, 0, "string:-2.7"},
      {"truncate to integer", BoxedValue::Of(9.99), text, "{0:T0}", ne, 0, "string:9"},
      {"truncate double", BoxedValue::Of(1.239), text, "{0:T2}", ne, 0, "string:1.23"},
      {"truncate float alike", BoxedValue::Of(1.239f), text, "{0:T2}", ne, 0, "string:1.23"},
      {"truncate keeps exact decimals", BoxedValue::Of(0.29), text, "{0:T2}", ne, 0, "string:0.29"},
      {"truncate keeps a float's decimals", BoxedValue::Of(0.7f), text, "{0:T1}", ne, 0, "string:0.7"},
      {"truncate a negative count", BoxedValue::Of(5.5f), text, "{0:T-1}", ne, 0, "string:5"},
      {"truncate more digits than there are", BoxedValue::Of(0.5), text, "{0:T6}", ne, 0, "string:0.5"},
      {"truncate among text", BoxedValue::Of(12.345f), text, "x{0:T2}y", ne, 0, "string:x12.34y"},
      {"truncate keeps whole tens", BoxedValue::Of(100.5), text, "{0:T0}", ne, 0, "string:100"},
      {"truncate drops trailing zeros", BoxedValue::Of(2.5), text, "{0:T3}", ne, 0, "string:2.5"},
      {"truncate small", BoxedValue::Of(0.0001234), text, "{0:T7}", ne, 0, "string:0.0001234"},
      {"truncate tiny", BoxedValue::Of(0.00001234), text, "{0:T8}", ne, 0, "string:1.234E-05"},
      {"truncate huge", BoxedValue::Of(1e20), text, "{0:T1}", ne, 0, "string:1E+20"},
      {"truncate to zero", BoxedValue::Of(0.04), text, "{0:T1}", ne, 0, "string:0"},
      {"truncate infinity", BoxedValue::Of(std::numeric_limits<double>::infinity()), text, "{0:T1}", ne, 0,
       "string:Infinity"},
      {"T on an int is another format", BoxedValue::Of(5), text, "{0:T}", ne, 0, "string:5"},
      {"same type unchanged", BoxedValue::Of(7), integer, "", ne, 0, "int:7"},
      {"enum to bool compares", BoxedValue::Of(Tier::Silver), boolean, "", ne, 0, "bool:true"},
      {"enum zero to bool", BoxedValue::Of(Tier::Base), boolean, "", ne, 0, "bool:false"},
      {"enum to bool with a reference", BoxedValue::Of(Tier::Gold), boolean, "", Operator::EqualTo, 2, "bool:true"},
      {"enum to int", BoxedValue::Of(Tier::Silver), integer, "", ne, 0, "int:1"},
      {"int above reference", BoxedValue::Of(3), boolean, "", Operator::GreaterThan, 2, "bool:true"},
      {"int at reference", BoxedValue::Of(3), boolean, "", Operator::GreaterThan, 3, "bool:false"},
      {"int with None", BoxedValue::Of(-40), boolean, "", Operator::None, 0, "bool:true"},
      {"int zero with defaults", BoxedValue::Of(0), boolean, "", ne, 0, "bool:false"},
      {"int to float", BoxedValue::Of(7), single, "", ne, 0, "float:7"},
      {"float half equal to zero", BoxedValue::Of(0.5f), boolean, "", Operator::EqualTo, 0, "bool:false"},
      {"float half with defaults", BoxedValue::Of(0.5f), boolean, "", ne, 0, "bool:true"},
      {"float NaN with defaults", BoxedValue::Of(nan), boolean, "", ne, 0, "bool:true"},
      {"float to int truncates", BoxedValue::Of(2.9f), integer, "", ne, 0, "int:2"},
      {"negative float to int", BoxedValue::Of(-2.9f), integer, "", ne, 0, "int:-2"},
      {"NaN to int", BoxedValue::Of(nan), integer, "", ne, 0, "int:0"},
      {"huge float to int saturates", BoxedValue::Of(1e10f), integer, "", ne, 0, "int:2147483647"},
      {"text to bool", BoxedValue::Of(std::string("x")), boolean, "", ne, 0, "bool:true"},
      {"empty text to bool", BoxedValue::Of(std::string()), boolean, "", Operator::EqualTo, 0, "bool:false"},
      {"text to int", BoxedValue::Of(std::string("12")), integer, "", ne, 0, "int:12"},
      {"text to int with spaces and sign", BoxedValue::Of(std::string(" -7 ")), integer, "", ne, 0, "int:-7"},
      {"text to float", BoxedValue::Of(std::string("2.5")), single, "", ne, 0, "float:2.5"},
      {"text to float with groups", BoxedValue::Of(std::string("1,234.5")), single, "", ne, 0, "float:1234.5"},
      {"text to float exponent", BoxedValue::Of(std::string("-1e3")), single, "", ne, 0, "float:-1000"},
      {"array to bool", ArrayOf(3), boolean, "", Operator::EqualTo, 0, "bool:true"},
      {"empty array to bool", ArrayOf(0), boolean, "", ne, 0, "bool:false"},
      {"array to int", ArrayOf(3), integer, "", ne, 0, "int:3"},
      {"bool to int", BoxedValue::Of(true), integer, "", ne, 0, "int:1"},
      {"bool to float", BoxedValue::Of(false), single, "", ne, 0, "float:0"},
      {"long to int is none", BoxedValue::Of(std::int64_t{5}), integer, "", ne, 0, "none"},
      {"double to float is none", BoxedValue::Of(1.5), single, "", ne, 0, "none"},
      {"int to enum is none", BoxedValue::Of(1), &TypeOf<Tier>(), "", ne, 0, "none"},
      {"text to enum is none", BoxedValue::Of(std::string("Gold")), &TypeOf<Tier>(), "", ne, 0, "none"},
      {"bool to text target of int", BoxedValue::Of(true), &TypeOf<std::int64_t>(), "", ne, 0, "none"},
  };
  for (const auto& c : cases) {
    BoxedValue result = IDataSource::ConvertFromTo(c.from, *c.to, c.format, c.op, c.compareTo);
    // The row's name goes into the message, because a failure inside the loop would otherwise not
    // tell which row it was.
    EXPECT_EQ(Describe(result), c.expected) << c.name;
  }
}

// A boxed reference can be read as its own class or as a base class, and the result points at the
// same object, not at a copy.
TEST(ConvertFromTo, ReferencesConvertToTheirOwnClassAndItsBases) {
  auto animated = std::make_shared<AnimatedPicture>();
  animated->name = "spin";
  BoxedValue box = BoxedValue::Of(animated);
  BoxedValue asBase = IDataSource::ConvertFromTo(box, TypeOf<std::shared_ptr<Picture>>(), "", Operator::NotEqualTo, 0);
  std::shared_ptr<Picture> base;
  // A failed unboxing must end the test here, since base would stay empty and the checks after it
  // would mean nothing.
  ASSERT_TRUE(asBase.Unbox<std::shared_ptr<Picture>>([&](std::shared_ptr<Picture> p) { base = std::move(p); }));
  // The cast matters: a base part may lie at another address than the whole object, so the
  // pointers have to be compared as the same type.
  EXPECT_EQ(base.get(), static_cast<Picture*>(animated.get()));
  EXPECT_EQ(base.use_count(), 4);  // animated, box, asBase, base: conversions share the owner

  BoxedValue same = IDataSource::ConvertFromTo(box, TypeOf<std::shared_ptr<AnimatedPicture>>(), "", Operator::NotEqualTo, 0);
  EXPECT_EQ(same.Pointer(), animated.get());
  // No way down, nor across.
  BoxedValue plain = BoxedValue::Of(std::make_shared<Picture>());
  // The object really is a plain Picture, so asking for the derived class gives None, not an
  // exception.
  EXPECT_TRUE(IDataSource::ConvertFromTo(plain, TypeOf<std::shared_ptr<AnimatedPicture>>(), "", Operator::NotEqualTo, 0)
                  .IsNone());
  EXPECT_TRUE(IDataSource::ConvertFromTo(plain, TypeOf<std::shared_ptr<Badge>>(), "", Operator::NotEqualTo, 0).IsNone());
}

// Text to number is a supported conversion, so text that can't be read raises an error here,
// unlike an unsupported pair of types, which quietly gives None.
TEST(ConvertFromTo, TextsThatAreNotNumbersAndBadTruncationsRaiseFormatErrors) {
  const auto ne = Operator::NotEqualTo;
  EXPECT_THROW(IDataSource::ConvertFromTo(BoxedValue::Of(std::string("abc")), TypeOf<int>(), "", ne, 0), FormatException);
  // Empty text is an error for a number, although it converts to false for a bool.
  EXPECT_THROW(IDataSource::ConvertFromTo(BoxedValue::Of(std::string("")), TypeOf<int>(), "", ne, 0), FormatException);
  // Above the int maximum of 2147483647. Text out of range is refused, whereas a float out of
  // range saturates.
  EXPECT_THROW(IDataSource::ConvertFromTo(BoxedValue::Of(std::string("99999999999")), TypeOf<int>(), "", ne, 0),
               FormatException);
  EXPECT_THROW(IDataSource::ConvertFromTo(BoxedValue::Of(std::string("1.5.2")), TypeOf<float>(), "", ne, 0),
               FormatException);
  // The short form is refused; the parser accepts the full word "Infinity".
  EXPECT_THROW(IDataSource::ConvertFromTo(BoxedValue::Of(std::string("inf")), TypeOf<float>(), "", ne, 0),
               FormatException);
  // T needs a whole number of digits after it when the value is a float. The table shows that the
  // same "{0:T}" on an int is no truncation and gives "5".
  for (const char* format : {"{0:T}", "{0:Tx}", "{0:T1.5}"}) {
    try {
      IDataSource::ConvertFromTo(BoxedValue::Of(1.5f), TypeOf<std::string>(), format, ne, 0);
      // Used in place of EXPECT_THROW because the message of the exception is checked as well.
      ADD_FAILURE() << format << " did not fail";
    } catch (const FormatException& e) {
      std::string item(format);
      // Cuts the leading "{0:" and the closing brace, since the message quotes just the part
      // between: "{0:Tx}" has 6 characters, so 2 are taken from position 3, giving "Tx".
      item = item.substr(3, item.size() - 4);
      EXPECT_EQ(e.Message(), "The format of '" + item + "' is invalid.");
    }
  }
}

TEST(ConvertFromTo, TextResultsBorrowTheCallersBuffer) {
  std::string buffer;
  // Enough room for "42 pts" without growing; a reallocation would move the characters and fail
  // the storage check at the end.
  buffer.reserve(64);
  const char* storage = buffer.data();
  BoxedValue result = IDataSource::ConvertFromTo(BoxedValue::Of(42), TypeOf<std::string>(), "{0} pts",
                                                 Operator::NotEqualTo, 0, buffer);
  EXPECT_EQ(result.AsString(), "42 pts");
  // The box refers to the caller's string itself, so its text is valid only while that buffer
  // lives and keeps its content.
  EXPECT_EQ(&result.AsString(), &buffer);
  EXPECT_EQ(buffer.data(), storage);
}

TEST(ParseNumbers, ReadsAsTheOriginalDoes) {
  std::int32_t i = 0;
  EXPECT_TRUE(DataConversion::TryParseInt("+15", i));
  EXPECT_EQ(i, 15);
  // White space on either side is skipped, and the lowest int still fits.
  EXPECT_TRUE(DataConversion::TryParseInt("\t-2147483648 ", i));
  EXPECT_EQ(i, -2147483648);
  // Space inside the number, two signs, a hex prefix or a decimal point are all refused, and
  // 2147483648 is one above the maximum.
  for (const char* bad : {"", " ", "1 2", "0x10", "+-1", "1.0", "2147483648", "abc"})
    EXPECT_FALSE(DataConversion::TryParseInt(bad, i)) << bad;

  float f = 0;
  EXPECT_TRUE(DataConversion::TryParseFloat("Infinity", f));
  EXPECT_TRUE(std::isinf(f) && f > 0);
  // Upper and lower case don't matter for the word.
  EXPECT_TRUE(DataConversion::TryParseFloat("-infinity", f));
  EXPECT_TRUE(std::isinf(f) && f < 0);
  EXPECT_TRUE(DataConversion::TryParseFloat("NaN", f));
  EXPECT_TRUE(std::isnan(f));
  // A float too large for its type is a successful parse that gives infinity, and one too small
  // gives 0; an int out of range fails instead.
  EXPECT_TRUE(DataConversion::TryParseFloat("1e60", f));
  EXPECT_TRUE(std::isinf(f));
  EXPECT_TRUE(DataConversion::TryParseFloat("1e-60", f));
  EXPECT_EQ(f, 0.0f);
  EXPECT_TRUE(DataConversion::TryParseFloat(".5", f));
  EXPECT_EQ(f, 0.5f);
  // An exponent needs digits on both sides of the "e", and a group separator can't come first,
  // though "1,234.5" is accepted.
  for (const char* bad : {"", "e5", "1e", ",5", "1.2.3", "nan5", "0x1p3"})
    EXPECT_FALSE(DataConversion::TryParseFloat(bad, f)) << bad;
}

TEST(PerformOperation, ComparesAsTheOperatorSays) {
  struct Case {
    Operator op;
    int input, reference;
    bool expected;
  };
  // The rows with 2 against 2 separate the strict operators from the inclusive ones: LessThan
  // gives false there and LessThanOrEqualTo gives true. None is true whatever the numbers are.
  const Case cases[] = {
      {Operator::None, 1, 2, true},
      {Operator::EqualTo, 2, 2, true},
      {Operator::EqualTo, 1, 2, false},
      {Operator::NotEqualTo, 1, 2, true},
      {Operator::LessThan, 1, 2, true},
      {Operator::LessThan, 2, 2, false},
      {Operator::LessThanOrEqualTo, 2, 2, true},
      {Operator::LessThanOrEqualTo, 3, 2, false},
      {Operator::GreaterThan, 3, 2, true},
      {Operator::GreaterThan, 2, 2, false},
      {Operator::GreaterThanOrEqualTo, 2, 2, true},
      {Operator::GreaterThanOrEqualTo, 1, 2, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DataSourceUtils::PerformOperation(c.op, c.input, c.reference), c.expected)
        << Platform::EnumName(c.op) << " " << c.input << " " << c.reference;
    // The same rows go through the double version, so the two can't drift apart.
    EXPECT_EQ(DataSourceUtils::PerformOperation(c.op, double(c.input), double(c.reference)), c.expected)
        << Platform::EnumName(c.op) << " as doubles";
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // In C++ both NaN < 0 and NaN == NaN are false, yet true is expected here. Writing the operation
  // as the direct comparison would therefore change the result for NaN.
  EXPECT_TRUE(DataSourceUtils::PerformOperation(Operator::LessThan, nan, 0.0));
  EXPECT_TRUE(DataSourceUtils::PerformOperation(Operator::EqualTo, nan, nan));
}

TEST(PerformOperation, AnUnknownOperatorLogsAndGivesFalse) {
  // Has to exist before the call below, so that the error is captured when it is logged.
  EngineTests::ConsoleCapture console;
  // The numbers are equal, so this shows that an unknown operator is treated neither as EqualTo
  // nor as None.
  EXPECT_FALSE(DataSourceUtils::PerformOperation(static_cast<Operator>(7), 1, 1));
  EXPECT_TRUE(console.Contains(Platform::LogType::Error, "Invalid operator reached!"));
}

}  // namespace
