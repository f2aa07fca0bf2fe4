// Every message, read from a JSON text that sets each of its wire keys and written back,
// gives the same text: so each key is spelled as the server spells it, each value keeps its
// form, and the members go out in wire order.

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "MessageTable.hpp"
#include "quillarc/protocol/wire/JsonWriter.hpp"

namespace Quillarc::Tests {
namespace {

const MessageCase& Find(const std::string& name) {
  for (const auto& c : AllMessages())
    if (c.name == name) return c;
  throw std::runtime_error("no message " + name);
}

// A compact JSON object with a distinct value for every wire key of the message.
std::string Sample(const MessageCase& message, int depth = 0);

std::string SampleValue(const WireKey& key, int depth) {
  const std::string& form = key.form;
  auto typeOf = [&] { return form.substr(form.find(':') + 1); };
  if (form == "str") {
    std::string text;
    Wire::AppendJsonString(text, "v-" + key.key + " \"q\" \\ \n\x01 é");
    return text;
  }
  if (form == "i32") return "-17";
  if (form == "f32") return "0.5";
  if (form == "f64") return "2.25";
  if (form == "bool") return "true";
  if (form == "i64") return "\"-9007199254740993\"";
  if (form == "enum:UserStatus") return "\"Away\"";
  if (form == "enum:PrivacyState") return "\"High\"";
  if (form == "list_str") return "[\"a\",\"\",\"c\"]";
  if (form == "list_i32") return "[3,-1,2147483647]";
  if (form == "map_str") return "{\"z\":\"1\",\"a\":\"2\"}";
  if (form == "map_i32") return "{\"z\":1,\"a\":-2}";
  if (form.rfind("msg:", 0) == 0) return Sample(Find(typeOf()), depth + 1);
  if (form.rfind("list_msg:", 0) == 0) {
    std::string one = Sample(Find(typeOf()), depth + 1);
    return "[" + one + "," + one + "]";
  }
  if (form.rfind("map_msg:", 0) == 0) {
    std::string one = Sample(Find(typeOf()), depth + 1);
    return "{\"second\":" + one + ",\"first\":" + one + "}";
  }
  throw std::runtime_error("unknown form " + form);
}

std::string Sample(const MessageCase& message, int depth) {
  if (depth > 8) throw std::runtime_error("messages nest too deep");
  std::string text = "{";
  for (const auto& key : message.keys) {
    if (text.size() > 1) text += ',';
    text += "\"" + key.key + "\":" + SampleValue(key, depth);
  }
  return text + "}";
}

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
