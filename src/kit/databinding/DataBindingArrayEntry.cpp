/*
 * Keeps an entry bound to an array value and answers which element its index selects.
 * UpdateDataBinding drops the old subscription, picks the source by the number of path parts,
 * subscribes and applies the current value. Later notifications, and an index change seen in
 * Update, end in the same SourceValueChanged. No element is stored: GetDataSourceForItem reads the
 * array and m_entryIndex afresh on each call.
 */
#include "kit/databinding/DataBindingArrayEntry.hpp"

#include <vector>

#include "kit/databinding/BindingPaths.hpp"
#include "kit/databinding/DataBinding.hpp"
#include "kit/databinding/DataBindingArray.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::DataBinding {

namespace {

// Handles first: a rebind may destroy components further down the list.
template <typename T>
std::vector<Platform::Ref<T>> ComponentsBelow(const Platform::GameObject& object) {
  std::vector<Platform::Ref<T>> found;
  for (T* component : object.GetComponentsInChildren<T>(true)) found.emplace_back(component);
  return found;
}

}  // namespace

void DataBindingArrayEntry::Awake() {
  m_isAwake = true;
  UpdateDataBinding();
}

void DataBindingArrayEntry::OnDestroy() {
  m_sourceValue.Release();
  m_waitForSource.Cancel();
}

void DataBindingArrayEntry::Update() {
  IDataValue* value = m_sourceValue.Get();
  // While unbound, a changed index stays pending. The previous index is recorded before applying,
  // so an index set during the rebinds below is picked up on the next Update.
  if (m_entryIndex != m_entryIndexPrevious && value) {
    m_entryIndexPrevious = m_entryIndex;
    SourceValueChanged(value->GetValue());
  }
}

void DataBindingArrayEntry::UpdateDataBinding() {
  if (!m_isAwake) return;
  m_sourceValue.Release();
  m_waitForSource.Cancel();
  const auto& parts = BindingPaths::Split(m_dataPath);
  if (parts.size() < 2) return;
  IDataSource* source = nullptr;
  if (parts.size() == 2) {
    source = IDataSource::GetDataSource(parts[0]);
    if (!source) {
      // The callback starts over from the top, so the path is split and the source looked up
      // again.
      m_waitForSource.Begin([this] { UpdateDataBinding(); });
      return;
    }
  } else {
    source = EnclosingElementSource();
    if (!source) return;
  }
  IDataValue* value = source->GetDataValue(parts.back());
  if (!value) return;
  // The subscription must exist before the value is applied: SourceValueChanged returns at once
  // without it, and GetDataSourceForItem would give null.
  m_sourceValue.Bind(*source, *value, [this](const BoxedValue& newValue) { SourceValueChanged(newValue); });
  SourceValueChanged(value->GetValue());
}

IDataSource* DataBindingArrayEntry::EnclosingElementSource() const {
  // At each object an entry is asked for before an array.
  for (const Platform::Transform* t = transform().parent(); t; t = t->parent()) {
    if (auto* entry = t->gameObject().GetComponent<DataBindingArrayEntry>())
      return entry->GetDataSourceForItem(gameObject());
    if (auto* array = t->gameObject().GetComponent<DataBindingArray>())
      return array->GetDataSourceForItem(gameObject());
  }
  return nullptr;
}

void DataBindingArrayEntry::SourceValueChanged(const BoxedValue& newValue) {
  if (newValue.IsNone() || !m_sourceValue.Get()) return;
  const Platform::GameObject& object = gameObject();
  for (auto& binding : ComponentsBelow<DataBinding>(object))
    if (DataBinding* b = binding.Get()) b->UpdateDataBinding();
  for (auto& array : ComponentsBelow<DataBindingArray>(object))
    if (DataBindingArray* a = array.Get()) a->UpdateDataBinding();
  // The search covers this object too, so the entry finds itself; rebinding itself would lead
  // straight back here without end.
  for (auto& entry : ComponentsBelow<DataBindingArrayEntry>(object))
    if (DataBindingArrayEntry* e = entry.Get(); e && e != this) e->UpdateDataBinding();
  OnSourceValueApplied.Invoke();
}

IDataSource* DataBindingArrayEntry::GetDataSourceForItem(const Platform::GameObject&) const {
  IDataValue* value = m_sourceValue.Get();
  if (!value) return nullptr;
  BoxedValue array = value->GetValue();
  const DataSourceList* list = array.AsArray();
  // With 3 elements, indexes 0 to 2 select one, while -1 and 3 give null.
  if (!list || m_entryIndex < 0 || static_cast<std::size_t>(m_entryIndex) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(m_entryIndex)].get();
}

int DataBindingArrayEntry::GetArrayLength() const {
  IDataValue* value = m_sourceValue.Get();
  if (!value) return -1;
  BoxedValue array = value->GetValue();
  const DataSourceList* list = array.AsArray();
  return list ? static_cast<int>(list->size()) : 0;
}

}  // namespace Tessarine::DataBinding
