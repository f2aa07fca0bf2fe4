#pragma once
// Sample JSON for every message: a compact object that sets each wire key to a distinct value
// of its form, with nested messages sampled the same way.

#include <stdexcept>
#include <string>

#include "MessageTable.hpp"
#include "quillarc/protocol/wire/JsonWriter.hpp"

namespace Quillarc::Tests {

inline const MessageCase& Find(const std::string& name) {
  for (const auto& c : AllMessages())
    if (c.name == name) return c;
  throw std::runtime_error("no message " + name);
}

// A compact JSON object with a distinct value for every wire key of the message.
inline std::string Sample(const MessageCase& message, int depth = 0);

inline std::string SampleValue(const WireKey& key, int depth) {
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

inline std::string Sample(const MessageCase& message, int depth) {
  if (depth > 8) throw std::runtime_error("messages nest too deep");
  std::string text = "{";
  for (const auto& key : message.keys) {
    if (text.size() > 1) text += ',';
    text += "\"" + key.key + "\":" + SampleValue(key, depth);
  }
  return text + "}";
}

}  // namespace Quillarc::Tests
