/*
 * Compares value types and implements the parts of the box that need no template: making string
 * boxes, reading them back and producing text. Text and Borrow both point m_pointer at a string,
 * but only Text fills m_owner, and Owned uses that difference to decide whether a copy is needed.
 * Text output goes through the appendText function of the box's type, so a box without a type
 * gives an empty string.
 */
#include "kit/databinding/BoxedValue.hpp"

#include "kit/databinding/DataSourceType.hpp"

namespace Tessarine::DataBinding {

bool SameType(const DataType& a, const DataType& b) noexcept {
  if (&a == &b) return true;
  if (a.kind != b.kind) return false;
  // For these kinds the kind settles the match, so descriptors for long and long long, both Long,
  // are equal. Two Enum descriptors at different addresses are not, as the kind does not tell
  // which enumeration it is.
  switch (a.kind) {
    case ValueKind::Bool:
    case ValueKind::Int:
    case ValueKind::Long:
    case ValueKind::Float:
    case ValueKind::Double:
    case ValueKind::String:
      return true;
    default:
      return false;
  }
}

namespace Detail {

const std::string& EmptyString() noexcept {
  static const std::string empty;
  return empty;
}

// As the original names an array's type: the element class's full name and "[]".
void AppendArrayText(std::string& out, const BoxedValue& value) {
  const DataType* type = value.Type();
  if (type && type->elementType) out += type->elementType().FullName();
  out += "[]";
}

}  // namespace Detail

BoxedValue BoxedValue::Borrow(const std::string& text) noexcept {
  BoxedValue box;
  box.m_type = &TypeOf<std::string>();
  box.m_pointer = &text;
  return box;
}

BoxedValue BoxedValue::Text(std::shared_ptr<const std::string> text) noexcept {
  BoxedValue box;
  if (!text) return box;
  box.m_type = &TypeOf<std::string>();
  // Read before the move below, which leaves text null.
  box.m_pointer = text.get();
  box.m_owner = std::move(text);
  return box;
}

const std::string& BoxedValue::AsString() const noexcept {
  if (Kind() != ValueKind::String) return Detail::EmptyString();
  return *static_cast<const std::string*>(m_pointer);
}

const DataSourceList* BoxedValue::AsArray() const noexcept {
  if (Kind() != ValueKind::Array) return nullptr;
  return static_cast<const DataSourceList*>(m_pointer);
}

BoxedValue BoxedValue::Retyped(const DataType& type, const void* pointer) const {
  BoxedValue box = *this;
  box.m_type = &type;
  box.m_pointer = pointer;
  return box;
}

BoxedValue BoxedValue::Owned() const {
  if (Kind() != ValueKind::String || m_owner) return *this;
  return Text(std::make_shared<const std::string>(AsString()));
}

void BoxedValue::AppendText(std::string& out, std::string_view format) const {
  if (m_type && m_type->appendText) m_type->appendText(out, *this, format);
}

std::string BoxedValue::ToString() const {
  std::string text;
  AppendText(text);
  return text;
}

}  // namespace Tessarine::DataBinding
