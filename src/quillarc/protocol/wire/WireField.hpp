#pragma once
// One wire field of a message class: its JSON key, the name of its view (for the debugging
// text), and how it is written, read and printed. The tables are built in the messages' own
// source files with the makers of FieldMakers.hpp.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "quillarc/protocol/wire/JsonWriter.hpp"

namespace Quillarc::Wire {

class JsonCursor;

template <typename Owner>
struct FieldInfo {
  std::string_view key;
  std::string_view view;
  // Writes `"key":value`, or nothing when the field is absent; `quotedKey` is the key as it
  // goes out, `"key":`.
  void (*write)(const Owner& owner, std::string_view quotedKey, JsonWriter& writer);
  // Reads the value at the cursor into the field; JSON null leaves the field as it is.
  void (*read)(Owner& owner, JsonCursor& cursor);
  // Appends the view's part of the debugging text.
  void (*print)(const Owner& owner, std::string_view view, std::string& out);
};

template <typename Owner>
class Fields {
 public:
  Fields(std::initializer_list<FieldInfo<Owner>> fields) : m_fields(fields) {
    m_quotedKeys.reserve(m_fields.size());
    for (const auto& field : m_fields) {
      std::string quoted;
      AppendJsonString(quoted, field.key);
      m_expectedKeys.push_back(quoted.size() == field.key.size() + 2 ? field.key : std::string_view{});
      m_quotedKeys.push_back(quoted + ':');
    }
  }

  const std::vector<FieldInfo<Owner>>& All() const noexcept { return m_fields; }
  const std::string& QuotedKey(std::size_t index) const noexcept { return m_quotedKeys[index]; }

  // The server writes a message's keys in its field order, so the reader expects the field
  // after the last one found (`next`, kept by the caller from 0): the key the cursor can match
  // without scanning, or none when there is no next field or its key is written with escapes.
  std::string_view ExpectedKey(std::size_t next) const noexcept {
    return next < m_expectedKeys.size() ? m_expectedKeys[next] : std::string_view{};
  }
  // The field of `key`, or none; `next` moves past the field found.
  const FieldInfo<Owner>* FindFrom(std::string_view key, std::size_t& next) const {
    // The cursor hands back the expected key itself when it matched it: the same characters
    // in memory are the same key, without comparing them.
    if (next < m_expectedKeys.size() && m_expectedKeys[next].data() == key.data() &&
        m_expectedKeys[next].size() == key.size())
      return &m_fields[next++];
    for (const auto& field : m_fields)
      if (field.key == key) {
        next = static_cast<std::size_t>(&field - m_fields.data()) + 1;
        return &field;
      }
    return nullptr;
  }

 private:
  std::vector<FieldInfo<Owner>> m_fields;
  std::vector<std::string> m_quotedKeys;         // written once, not per message
  std::vector<std::string_view> m_expectedKeys;  // the keys written without escapes, else empty
};

template <typename Owner>
void WriteFields(const Owner& owner, const Fields<Owner>& fields, JsonWriter& writer) {
  writer.BeginObject();
  const auto& all = fields.All();
  for (std::size_t i = 0; i < all.size(); ++i) all[i].write(owner, fields.QuotedKey(i), writer);
  writer.EndObject();
}

template <typename Owner>
void PrintFields(const Owner& owner, const Fields<Owner>& fields, std::string& out) {
  for (const auto& field : fields.All()) field.print(owner, field.view, out);
}

}  // namespace Quillarc::Wire
