#pragma once
// DataBindingArrayEntry: shows one element of an array value, number m_entryIndex, to the
// bindings on its object and below (their "^" source), for a fixed slot or for a cell of
// a recycling list. Its m_dataPath follows the array path form of DataBindingArray.
//
// Applying an element rebinds every DataBinding, then every DataBindingArray, then every
// other entry on this object and below (inactive ones included), then raises
// OnSourceValueApplied. A changed m_entryIndex is applied in the entry's next frame.

#include "kit/databinding/DataBindingArrayChild.hpp"
#include "kit/databinding/DataSourceWait.hpp"
#include "kit/databinding/ValueSubscription.hpp"
#include "platform/engine/core/Event.hpp"

namespace Tessarine::DataBinding {

class DataBindingArrayEntry : public DataBindingArrayChild {
 public:
  DataBindingArrayEntry() = default;
  explicit DataBindingArrayEntry(std::string dataPath, int entryIndex = 0) : m_entryIndex(entryIndex) {
    m_dataPath = std::move(dataPath);
  }

  int m_entryIndex = 0;
  Platform::Event<> OnSourceValueApplied;

  void UpdateDataBinding();
  // Element m_entryIndex of the bound array; null when unbound, when the array is none or
  // when the number is outside it. `item` is not used.
  IDataSource* GetDataSourceForItem(const Platform::GameObject& item) const;
  // The bound array's length: -1 when unbound, 0 for no array.
  int GetArrayLength() const;
  void SetIndex(int index) override { m_entryIndex = index; }

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void SourceValueChanged(const BoxedValue& newValue);
  IDataSource* EnclosingElementSource() const;

  ValueSubscription m_sourceValue;
  DataSourceWait m_waitForSource;
  int m_entryIndexPrevious = -1;
  bool m_isAwake = false;
};

}  // namespace Tessarine::DataBinding
