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
      m_quotedKeys.push_back(quoted + ':');
    }
  }

  const std::vector<FieldInfo<Owner>>& All() const noexcept { return m_fields; }
  const std::string& QuotedKey(std::size_t index) const noexcept { return m_quotedKeys[index]; }
  const FieldInfo<Owner>* Find(std::string_view key) const {
    for (const auto& field : m_fields)
      if (field.key == key) return &field;
    return nullptr;
  }

 private:
  std::vector<FieldInfo<Owner>> m_fields;
  std::vector<std::string> m_quotedKeys;  // written once, not per message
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
