/*
 * Appends JSON tokens straight to the caller's string. Keys and values first pass through
 * BeforeValue, which decides from m_afterKey and the top of m_first whether a comma is due. The
 * Begin calls push a flag and the End calls pop it, so the caller has to pair them and, inside an
 * object, give a key before its value.
 */
#include "quillarc/protocol/wire/JsonWriter.hpp"

#include <array>
#include <charconv>
#include <cmath>

#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Wire {

namespace {

// Characters a string cannot hold as they are.
constexpr auto kNeedsEscape = [] {
  // Indexed by unsigned byte: UTF-8 bytes from 0x80 up stay false and are copied unchanged.
  std::array<bool, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = true;
  table['"'] = table['\\'] = true;
  return table;
}();

}  // namespace

void AppendJsonString(std::string& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  const char* at = value.data();
  const char* end = at + value.size();
  for (;;) {
    // Plain characters are appended as one run; only the character that stopped the run is
    // escaped.
    const char* run = at;
    while (at < end && !kNeedsEscape[static_cast<unsigned char>(*at)]) ++at;
    out.append(run, static_cast<std::size_t>(at - run));
    if (at == end) break;
    unsigned char c = static_cast<unsigned char>(*at++);
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      case '\b':
        out += "\\b";
        break;
      case '\f':
        out += "\\f";
        break;
      default:
        out += "\\u00";
        out += kHex[c >> 4];
        out += kHex[c & 0xF];
    }
  }
  out += '"';
}

void JsonWriter::BeforeValue() {
  // A value after its key takes no comma, because the key took it: in {"a":1,"b":2} the comma
  // comes from key b.
  if (m_afterKey) {
    m_afterKey = false;
    return;
  }
  if (m_first.empty()) return;
  if (m_first.back())
    m_first.back() = false;
  else
    m_out += ',';
}

void JsonWriter::BeginObject() {
  BeforeValue();
  m_out += '{';
  m_first.push_back(true);
}

void JsonWriter::EndObject() {
  m_out += '}';
  m_first.pop_back();
}

void JsonWriter::BeginArray() {
  BeforeValue();
  m_out += '[';
  m_first.push_back(true);
}

void JsonWriter::EndArray() {
  m_out += ']';
  m_first.pop_back();
}

void JsonWriter::Key(std::string_view key) {
  BeforeValue();
  AppendJsonString(m_out, key);
  m_out += ':';
  m_afterKey = true;
}

void JsonWriter::QuotedKey(std::string_view quotedKey) {
  BeforeValue();
  m_out.append(quotedKey);
  m_afterKey = true;
}

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendJsonString(m_out, value);
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  // The longest value, -9223372036854775808, has 20 characters, so to_chars cannot run out of
  // room.
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  m_out.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  m_out += value ? "true" : "false";
}

void JsonWriter::Float(float value) {
  // Checked before BeforeValue, so a throw leaves the text and the flags as they were.
  if (!std::isfinite(value)) throw Framework::ArgumentException("A JSON number must be finite.", "value");
  BeforeValue();
  Framework::AppendFloating(m_out, value, true, {});
}

void JsonWriter::Double(double value) {
  if (!std::isfinite(value)) throw Framework::ArgumentException("A JSON number must be finite.", "value");
  BeforeValue();
  Framework::AppendFloating(m_out, value, false, {});
}

void JsonWriter::Null() {
  BeforeValue();
  m_out += "null";
}

}  // namespace Quillarc::Wire
