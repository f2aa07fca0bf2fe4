#pragma once
// DataValue<T>: one named value of a data source. It starts at T's default (false, 0,
// no string, no array, a null reference) and notifies its listeners on every SetValue,
// also when the new value equals the old one: owners rely on setting a value to refresh
// what shows it.

#include <memory>
#include <string>
#include <utility>

#include "kit/databinding/IDataValue.hpp"

namespace Tessarine::DataBinding {

template <typename T>
class DataValue final : public IDataValue {
 public:
  using value_type = T;

  DataValue() = default;

  void SetValue(T value) {
    m_value = std::move(value);
    OnValueChanged(BoxedValue::Of(m_value));
  }

  const T& GetTypedValue() const noexcept { return m_value; }
  BoxedValue GetValue() const override { return BoxedValue::Of(m_value); }
  const DataType& GetValueType() const override { return TypeOf<T>(); }

 private:
  T m_value{};
};

// Text is a reference in the original: a fresh value holds no string, which shows as ""
// and differs from "" where it matters (none converts to nothing but a text). The string
// is shared with the boxes handed to listeners; a set reuses it when nobody else holds it,
// so refreshing a text allocates no more than the text itself.
template <>
class DataValue<std::string> final : public IDataValue {
 public:
  using value_type = std::string;

  DataValue() = default;

  void SetValue(std::string value) {
    if (m_value && m_value.use_count() == 1)
      *m_value = std::move(value);
    else
      m_value = std::make_shared<std::string>(std::move(value));
    OnValueChanged(GetValue());
  }
  // Back to no string.
  void SetNull() {
    m_value.reset();
    OnValueChanged(BoxedValue());
  }

  bool IsNull() const noexcept { return m_value == nullptr; }
  // "" while there is no string.
  const std::string& GetTypedValue() const noexcept { return m_value ? *m_value : Detail::EmptyString(); }
  BoxedValue GetValue() const override { return BoxedValue::Text(std::shared_ptr<const std::string>(m_value)); }
  const DataType& GetValueType() const override { return TypeOf<std::string>(); }

 private:
  std::shared_ptr<std::string> m_value;
};

}  // namespace Tessarine::DataBinding
