#include "quillarc/protocol/wire/JsonWriter.hpp"

#include <charconv>
#include <cmath>

#include "quillarc/framework/logging/CompositeFormat.hpp"
#include "platform/tasks/Exceptions.hpp"

namespace Quillarc::Wire {

void AppendJsonString(std::string& out, std::string_view value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += '"';
  std::size_t run = 0;  // start of the current stretch that needs no escape
  for (std::size_t i = 0; i < value.size(); ++i) {
    unsigned char c = static_cast<unsigned char>(value[i]);
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    out.append(value.data() + run, i - run);
    run = i + 1;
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
  out.append(value.data() + run, value.size() - run);
  out += '"';
}

void JsonWriter::BeforeValue() {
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

void JsonWriter::String(std::string_view value) {
  BeforeValue();
  AppendJsonString(m_out, value);
}

void JsonWriter::Int(std::int64_t value) {
  BeforeValue();
  char buffer[24];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  m_out.append(buffer, result.ptr);
}

void JsonWriter::Bool(bool value) {
  BeforeValue();
  m_out += value ? "true" : "false";
}

void JsonWriter::Float(float value) {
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
