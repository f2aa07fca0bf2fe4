#pragma once
// DataBindingScrollItem: lets a recycling list view that reuses cell objects set the
// element number of the entry on the cell's object; the entry applies it in its next frame.

#include "kit/databinding/DataBindingArrayEntry.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::DataBinding {

class DataBindingScrollItem : public Platform::Behaviour {
 public:
  void ScrollCellIndex(int index);

  Platform::Ref<DataBindingArrayEntry> m_dataBinding;

 protected:
  void Awake() override { m_dataBinding = GetComponent<DataBindingArrayEntry>(); }
};

}  // namespace Tessarine::DataBinding
