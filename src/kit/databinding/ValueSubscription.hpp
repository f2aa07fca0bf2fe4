#pragma once
// ValueSubscription: a component's hold on one bound value. It listens to the value and
// knows when the value's data source is gone, so that a binding outliving its source
// does nothing instead of touching freed memory.

#include <memory>
#include <utility>

#include "kit/databinding/IDataSource.hpp"
#include "kit/databinding/IDataValue.hpp"

namespace Tessarine::DataBinding {

class ValueSubscription {
 public:
  ValueSubscription() = default;
  ValueSubscription(const ValueSubscription&) = delete;
  ValueSubscription& operator=(const ValueSubscription&) = delete;
  ~ValueSubscription() { Release(); }

  void Bind(IDataSource& source, IDataValue& value, IDataValue::ValueChangedDelegate onChanged) {
    Release();
    m_value = &value;
    m_life = source.LifeToken();
    m_handle = value.ValueChanged.Add(std::move(onChanged));
  }

  void Release() {
    if (IDataValue* value = Get()) value->ValueChanged.Remove(m_handle);
    m_value = nullptr;
    m_life.reset();
    m_handle = {};
  }

  // The bound value, or null when unbound or when its source is gone.
  IDataValue* Get() const noexcept { return m_value && !m_life.expired() ? m_value : nullptr; }

 private:
  IDataValue* m_value = nullptr;
  std::weak_ptr<const void> m_life;
  Platform::EventHandle m_handle;
};

}  // namespace Tessarine::DataBinding
