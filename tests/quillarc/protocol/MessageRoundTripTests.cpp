// Every message, read from a JSON text that sets each of its wire keys and written back,
// gives the same text: so each key is spelled as the server spells it, each value keeps its
// form, and the members go out in wire order.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MessageSamples.hpp"
#include "quillarc/protocol/wire/JsonWriter.hpp"

namespace Quillarc::Tests {
namespace {

bool IsValueForm(const std::string& form) {
  return form == "i32" || form == "f32" || form == "f64" || form == "bool" || form.rfind("enum:", 0) == 0;
}

}  // namespace

TEST(WireMessages, EveryKeyOfEveryMessageRoundTrips) {
  for (const auto& message : AllMessages()) {
    SCOPED_TRACE(message.name);
    std::string text = Sample(message);
    EXPECT_EQ(message.roundTrip(text), text);
    EXPECT_NO_THROW(message.print(text));
  }
}

TEST(WireMessages, AConstructedMessageWritesItsValueFieldsOnly) {
  // Strings, lists, maps and nested messages start absent and are left out; numbers, flags and
  // enumerations are always written, in wire order.
  for (const auto& message : AllMessages()) {
    SCOPED_TRACE(message.name);
    std::string expected = "{";
    for (const auto& key : message.keys) {
      if (!IsValueForm(key.form)) continue;
      if (expected.size() > 1) expected += ',';
      expected += "\"" + key.key + "\":";
      if (key.form == "bool")
        expected += "false";
      else if (key.form == "enum:UserStatus")
        expected += "\"Invalid\"";
      else if (key.form == "enum:PrivacyState")
        expected += "\"None\"";
      else
        expected += "0";
    }
    expected += "}";
    EXPECT_EQ(message.writeDefault(), expected);
  }
}

TEST(WireMessages, KeysInAnotherLetterCaseAreIgnored) {
  for (const auto& message : AllMessages()) {
    SCOPED_TRACE(message.name);
    std::string text = "{";
    for (const auto& key : message.keys) {
      std::string shouted = key.key;
      for (auto& c : shouted) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      if (shouted == key.key)
        for (auto& c : shouted) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (text.size() > 1) text += ',';
      text += "\"" + shouted + "\":" + SampleValue(key, 0);
    }
    text += "}";
    EXPECT_EQ(message.roundTrip(text), message.writeDefault());
  }
}

TEST(WireMessages, NullIsANullMessage) {
  for (const auto& message : AllMessages()) EXPECT_EQ(message.roundTrip(" null "), "null") << message.name;
}

}  // namespace Quillarc::Tests
