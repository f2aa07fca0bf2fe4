#pragma once
// The compact JSON the back-end's procedures receive: no white space, members in the order
// given, strings escaped as the server's own clients escape them (the seven short escapes,
// other control characters as \u with upper-case hex, everything else unchanged), numbers in
// the invariant culture's general form. The writer appends to one string and keeps only a
// stack of "first member" flags, so writing a message allocates little beyond its text.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Quillarc::Wire {

class JsonWriter {
 public:
  explicit JsonWriter(std::string& out) : m_out(out) {}

  void BeginObject();
  void EndObject();
  void BeginArray();
  void EndArray();
  // Inside an object: the key of the next value.
  void Key(std::string_view key);
  // The same for a key already written as `"key":`.
  void QuotedKey(std::string_view quotedKey);

  void String(std::string_view value);
  void Int(std::int64_t value);
  void Bool(bool value);
  // Non-finite numbers have no JSON form: ArgumentException.
  void Float(float value);
  void Double(double value);
  void Null();

 private:
  void BeforeValue();

  std::string& m_out;
  std::vector<bool> m_first;  // per open container: no element written yet
  bool m_afterKey = false;
};

// Appends `value` as a JSON string literal (quotes included).
void AppendJsonString(std::string& out, std::string_view value);

}  // namespace Quillarc::Wire
