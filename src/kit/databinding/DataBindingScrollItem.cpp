#include "kit/databinding/DataBindingScrollItem.hpp"

#include "platform/engine/core/Console.hpp"

namespace Tessarine::DataBinding {

void DataBindingScrollItem::ScrollCellIndex(int index) {
  // A cell that never woke has not looked for its entry yet.
  if (!m_dataBinding) m_dataBinding = GetComponent<DataBindingArrayEntry>();
  DataBindingArrayEntry* entry = m_dataBinding.Get();
  if (!entry) {
    Platform::Console::LogWarning("[DataBindingScrollItem] No DataBindingArrayEntry on '" + GetName() + "'", this);
    return;
  }
  entry->m_entryIndex = index;
}

}  // namespace Tessarine::DataBinding
