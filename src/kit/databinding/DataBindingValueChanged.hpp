#pragma once
// DataBindingValueChanged: a binding that also raises OnSourceValueChanged on every change
// notification of its value and on every rebind, whether or not a member was written
// (ignored updates, an inactive object and a missing target included).

#include "kit/databinding/DataBinding.hpp"

namespace Tessarine::DataBinding {

class DataBindingValueChanged : public DataBinding {
 public:
  using DataBinding::DataBinding;

  Platform::Event<> OnSourceValueChanged;

 protected:
  void SourceValueChanged(const BoxedValue& newValue) override {
    DataBinding::SourceValueChanged(newValue);
    OnSourceValueChanged.Invoke();
  }
};

}  // namespace Tessarine::DataBinding
