#pragma once
// IDataValue: the base of every bindable value of a data source (an abstract class despite
// its I). Listeners of ValueChanged are called with the new value each time it is set.

#include "kit/databinding/BoxedValue.hpp"
#include "kit/databinding/DataType.hpp"
#include "platform/engine/core/Event.hpp"

namespace Tessarine::DataBinding {

class IDataValue {
 public:
  using ValueChangedDelegate = Platform::Event<const BoxedValue&>::Handler;

  virtual ~IDataValue() = default;
  IDataValue(const IDataValue&) = delete;
  IDataValue& operator=(const IDataValue&) = delete;

  // The current value; none for a null reference.
  virtual BoxedValue GetValue() const = 0;
  // The type the value holds.
  virtual const DataType& GetValueType() const = 0;

  // Handlers may remove themselves, or others, from inside a notification.
  Platform::Event<const BoxedValue&> ValueChanged;

 protected:
  IDataValue() = default;

  void OnValueChanged(const BoxedValue& newValue) const { ValueChanged.Invoke(newValue); }
};

}  // namespace Tessarine::DataBinding
