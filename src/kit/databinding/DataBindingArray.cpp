/*
 * Builds one child object for each slot of a bound array and tells the bindings below which
 * element belongs to them. UpdateDataBinding finds the array through the item template's data
 * path, SourceValueChanged only lays out empty slots, and Update fills them in batches over the
 * following frames. Slot numbers turn into element numbers in ElementIndexForSlot alone, so
 * template choice, data and child index agree. Every teardown raises m_buildCount, which lets a
 * running build notice that its slots were replaced while a child was waking.
 */
#include "kit/databinding/DataBindingArray.hpp"

#include <algorithm>

#include "kit/databinding/ArrayIndexSourceAttribute.hpp"
#include "kit/databinding/BindingPaths.hpp"
#include "kit/databinding/DataBindingArrayEntry.hpp"
#include "kit/databinding/DataSourceUtils.hpp"
#include "kit/databinding/IndexDataSource.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::DataBinding {

namespace {

// An index out of range, including the -1 that GetIndexFromSource gives for a missing entry,
// yields null. The pointer does not own the element.
IDataSource* ElementOf(const DataSourceList* list, int element) {
  if (!list || element < 0 || static_cast<std::size_t>(element) >= list->size()) return nullptr;
  return (*list)[static_cast<std::size_t>(element)].get();
}

}  // namespace

void DataBindingArray::Awake() {
  m_isAwake = true;
  UpdateDataBinding();
}

void DataBindingArray::OnDestroy() {
  m_sourceValue.Release();
  m_indexSourceValue.Release();
  m_waitForSource.Cancel();
  DestroyChildren();
}

BoxedValue DataBindingArray::NewMethod() const {
  IDataValue* value = m_sourceValue.Get();
  return value ? value->GetValue() : BoxedValue();
}

void DataBindingArray::UpdateDataBinding() {
  if (!m_isAwake) return;
  m_sourceValue.Release();
  m_indexSourceValue.Release();
  m_waitForSource.Cancel();
  DestroyChildren();

  // Bound before the array, because SourceValueChanged takes the slot count from the index list
  // when there is one.
  BindIndexSource();

  if (!m_itemPrefab) return;
  const auto& parts = BindingPaths::Split(m_itemPrefab->DataPath());
  if (parts.size() < 2) return;
  IDataSource* source = nullptr;
  // A path of two parts names a top-level source, which may appear later and is waited for. A
  // longer one is looked up in the element of the enclosing array, without waiting.
  if (parts.size() == 2) {
    source = IDataSource::GetDataSource(parts[0]);
    if (!source) {
      m_waitForSource.Begin([this] { UpdateDataBinding(); });
      return;
    }
  } else {
    source = EnclosingElementSource();
    if (!source) return;
  }
  IDataValue* value = source->GetDataValue(parts.back());
  if (!value) return;
  // Bound before the direct call below, as SourceValueChanged ignores values while m_sourceValue
  // is empty.
  m_sourceValue.Bind(*source, *value, [this](const BoxedValue& newValue) { SourceValueChanged(newValue); });
  SourceValueChanged(value->GetValue());
}

void DataBindingArray::BindIndexSource() {
  if (m_indexSource.empty() || m_indexSource == ArrayIndexSourceAttribute::s_noneString) return;
  const auto& parts = BindingPaths::Split(m_indexSource);
  IDataSource* source = nullptr;
  if (parts.size() <= 2)
    source = IDataSource::GetDataSource(parts[0]);
  else
    source = EnclosingElementSource();
  if (!source) return;
  IDataValue* value = source->GetDataValue(parts.back());
  if (!value) return;
  // A change of the order replays the current array value, which tears down all children and lays
  // out the slots again.
  m_indexSourceValue.Bind(*source, *value, [this](const BoxedValue&) {
    if (IDataValue* array = m_sourceValue.Get()) SourceValueChanged(array->GetValue());
  });
}

IDataSource* DataBindingArray::EnclosingElementSource() const {
  // The search begins at the parent so that this array does not find itself.
  const Platform::Transform* parent = transform().parent();
  DataBindingArray* array = nullptr;
  DataBindingArrayEntry* entry = nullptr;
  if (!DataSourceUtils::GetFirstComponentOfAnyInParent(parent, array, entry)) return nullptr;
  return array ? array->GetDataSourceForItem(gameObject()) : entry->GetDataSourceForItem(gameObject());
}

void DataBindingArray::DestroyChildren() {
  for (const Slot& slot : m_instantiatedObjects)
    if (Platform::GameObject* object = slot.object.Get()) Object::Destroy(object);
  m_instantiatedObjects.clear();
  m_cachedSubTypes.clear();
  // Until new slots are laid out, GetDataSourceForItem answers null and Update instantiates
  // nothing.
  m_hasSlots = false;
  m_needsToInstantiate = false;
  ++m_buildCount;
}

void DataBindingArray::SourceValueChanged(const BoxedValue& newValue) {
  // Runs before the checks, so a none value also clears the old children. None leaves no slots at
  // all, whereas an empty array leaves zero slots and Update still raises
  // m_onChildrenInstantiated.
  DestroyChildren();
  if (!m_itemPrefab || newValue.IsNone() || !m_sourceValue.Get()) return;
  const DataSourceList* array = newValue.AsArray();
  if (!array) {
    Platform::Console::LogWarning("[DataBindingArray] The value '" + m_itemPrefab->DataPath() + "' on '" +
                                      DataSourceUtils::FullNameAndPath(gameObject()) + "' is not an array",
                                  this);
    return;
  }
  const DataSourceList* counted = array;
  // Declared outside the block because counted may point into the list this box keeps alive.
  BoxedValue indices;
  if (IDataValue* indexSource = m_indexSourceValue.Get()) {
    indices = indexSource->GetValue();
    if (const DataSourceList* order = indices.AsArray()) counted = order;
  }
  // With 10 elements, an index override gives 1 slot, m_maxItems of 4 gives 4, and neither gives
  // 10. m_maxItems is not capped by the count: 4 slots for 2 elements leave two without data, and
  // these get the default template.
  int slots = m_childIndexOverride >= 0 ? 1 : m_maxItems > 0 ? m_maxItems : static_cast<int>(counted->size());
  m_instantiatedObjects.assign(static_cast<std::size_t>(slots), Slot{});
  if (!m_prefabOverrides.empty()) m_cachedSubTypes.assign(static_cast<std::size_t>(slots), nullptr);
  m_hasSlots = true;
  m_needsToInstantiate = true;
  m_numObjectsInstantiated = 0;
}

void DataBindingArray::Update() {
  if (m_childIndexOverride != m_childIndexOverridePrevious) {
    m_childIndexOverridePrevious = m_childIndexOverride;
    UpdateDataBinding();
  }
  if (m_needsToInstantiate && m_hasSlots) {
    const int slots = static_cast<int>(m_instantiatedObjects.size());
    // Checked before building, so the event comes in an Update after the one that made the last
    // child. With 5 slots, 2 per frame and no waiting, end is 2, 4, then 5, and the fourth Update
    // raises it.
    if (m_numObjectsInstantiated == slots) {
      m_needsToInstantiate = false;
      m_onChildrenInstantiated.Invoke();
    }
    if (m_framesToWaitForInstantiation > 0) {
      --m_framesToWaitForInstantiation;
      return;
    }
    int end = m_childrenToInstantiateEachFrame < 0 ? slots
                                                   : std::min(slots, m_numObjectsInstantiated + m_childrenToInstantiateEachFrame);
    const unsigned build = m_buildCount;
    for (int slot = m_numObjectsInstantiated; slot < end; ++slot) {
      InstantiateObject(slot);
      if (build != m_buildCount) return;  // a child's wake-up rebuilt the list
      ++m_numObjectsInstantiated;
    }
    // A wait of 2 makes the next two calls return above, and the third builds again.
    m_framesToWaitForInstantiation = m_frameWaitBeforeNextInstantiation;
  }
  if (!m_prefabOverrides.empty() && m_hasSlots && !m_needsToInstantiate && ElementClassesChanged()) UpdateDataBinding();
}

bool DataBindingArray::ElementClassesChanged() const {
  for (std::size_t slot = 0; slot < m_cachedSubTypes.size(); ++slot) {
    const DataSourceType* now = ElementClass(ElementIndexForSlot(static_cast<int>(slot)));
    const DataSourceType* cached = m_cachedSubTypes[slot];
    // Compares templates rather than classes: an element that changes between two classes without
    // an override keeps its child, as both use m_itemPrefab.
    if (now != cached && TemplateFor(now) != TemplateFor(cached)) return true;
  }
  return false;
}

void DataBindingArray::InstantiateObject(int slot) {
  const int element = ElementIndexForSlot(slot);
  const DataSourceType* elementClass = ElementClass(element);
  const ArrayChildTemplate* source = TemplateFor(elementClass);
  // The slot stays empty, but Update still counts it as done.
  if (!source) return;

  // The new child's bindings ask for their element while the copy wakes, before the slot
  // holds it; GetDataSourceForItem answers them for this slot.
  m_slotBeingCreated = slot;
  const unsigned build = m_buildCount;
  Platform::GameObject* made = Object::Instantiate(source->GetTemplate(), &transform());
  m_slotBeingCreated = -1;
  // After a rebuild the slot number belongs to the old list and may lie outside the new one, so
  // nothing is stored.
  if (!made || build != m_buildCount) return;

  Slot& filled = m_instantiatedObjects[static_cast<std::size_t>(slot)];
  filled.object = made;
  filled.child = made->GetComponent<DataBindingArrayChild>();
  if (!m_cachedSubTypes.empty()) m_cachedSubTypes[static_cast<std::size_t>(slot)] = elementClass;
  if (m_numberChildren) made->SetName(m_itemPrefab->name() + std::to_string(slot));
  // The child gets the element's index while its name carries the slot: in a reversed array of 5,
  // slot 0 is named with 0 and given index 4, if no index source reorders it.
  if (DataBindingArrayChild* child = filled.child.Get()) child->SetIndex(element);
}

int DataBindingArray::ElementIndexForSlot(int slot) const {
  // The override and the reverse order apply alike to the template, the data and the
  // index a child is given.
  if (m_childIndexOverride >= 0) return m_childIndexOverride;
  const int slots = static_cast<int>(m_instantiatedObjects.size());
  // The reversal picks the position in the index list, not the element. With indices 4, 0, 2 and
  // reverse order, slot 0 reads position 2 and shows element 2.
  return GetIndexFromSource(m_reverseOrder ? slots - 1 - slot : slot);
}

int DataBindingArray::GetIndexFromSource(int slot) const {
  IDataValue* indexSource = m_indexSourceValue.Get();
  if (!indexSource) return slot;
  BoxedValue indices = indexSource->GetValue();
  const DataSourceList* order = indices.AsArray();
  if (!order) return slot;
  auto* entry = dynamic_cast<IndexDataSource*>(ElementOf(order, slot));
  return entry ? entry->Index.GetTypedValue() : -1;
}

const DataSourceType* DataBindingArray::ElementClass(int element) const {
  // Held in a local because AsArray returns a bare pointer into the list that the box shares.
  BoxedValue array = NewMethod();
  IDataSource* source = ElementOf(array.AsArray(), element);
  return source ? &source->GetDataSourceType() : nullptr;
}

const ArrayChildTemplate* DataBindingArray::TemplateFor(const DataSourceType* elementClass) const {
  if (elementClass && !m_prefabOverrides.empty()) {
    auto it = std::find(m_prefabTypes.begin(), m_prefabTypes.end(), elementClass->FullName());
    auto index = static_cast<std::size_t>(it - m_prefabTypes.begin());
    // The two lists are matched by position and by exact class name. A missing or null override
    // falls back to m_itemPrefab, and a derived class does not pick up its base's override.
    if (it != m_prefabTypes.end() && index < m_prefabOverrides.size() && m_prefabOverrides[index])
      return m_prefabOverrides[index].get();
  }
  return m_itemPrefab.get();
}

IDataSource* DataBindingArray::GetDataSourceForItem(const Platform::GameObject& item) const {
  if (!m_hasSlots) return nullptr;
  IDataValue* value = m_sourceValue.Get();
  if (!value) return nullptr;
  BoxedValue array = value->GetValue();
  const DataSourceList* list = array.AsArray();
  // The override shows one element everywhere, so the item's place below this object does not
  // matter.
  if (m_childIndexOverride >= 0) return ElementOf(list, m_childIndexOverride);

  // The child that holds the item is its ancestor right under this object.
  const Platform::GameObject* childRoot = nullptr;
  for (const Platform::Transform* t = &item.transform(); t; t = t->parent()) {
    if (t->parent() == &transform()) {
      childRoot = &t->gameObject();
      break;
    }
  }
  if (!childRoot) return nullptr;
  for (std::size_t slot = 0; slot < m_instantiatedObjects.size(); ++slot)
    if (m_instantiatedObjects[slot].object == childRoot) return ElementOf(list, ElementIndexForSlot(static_cast<int>(slot)));
  // A child not yet in any slot is taken to be the one being instantiated now.
  if (m_slotBeingCreated >= 0) return ElementOf(list, ElementIndexForSlot(m_slotBeingCreated));
  return nullptr;
}

}  // namespace Tessarine::DataBinding
