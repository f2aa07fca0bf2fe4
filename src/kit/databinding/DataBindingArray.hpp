#pragma once
// DataBindingArray: turns an array value of element data sources into child objects, one
// per element, made from a template (other templates for other element classes) under
// this object. The bindings inside each child see that child's element as their "^"
// source (GetDataSourceForItem).
//
// The array path is the template's m_dataPath:
//   fewer than 2 parts   nothing is bound
//   <ShortName>/<Value>  a top-level source's value (waiting for the source if need be)
//   a/b/.../<Value>      the value of the element that the nearest enclosing array
//                        component gives this object; only the last part is read
// m_indexSource takes the same form (one part names both the source and its value).
//
// Every change of the array value (even setting the same array again) destroys all
// children, at the end of the frame, and makes them anew over the next frames:
// m_childrenToInstantiateEachFrame at a time (all when below 0), waiting
// m_frameWaitBeforeNextInstantiation frames after each group; m_onChildrenInstantiated
// follows once all exist.

#include <memory>
#include <string>
#include <vector>

#include "kit/databinding/ArrayChildTemplate.hpp"
#include "kit/databinding/DataBindingArrayChild.hpp"
#include "kit/databinding/DataSourceWait.hpp"
#include "kit/databinding/ValueSubscription.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::DataBinding {

class DataBindingArray : public Platform::Behaviour {
 public:
  // --- editor settings ---
  std::shared_ptr<const ArrayChildTemplate> m_itemPrefab;
  std::vector<std::shared_ptr<const ArrayChildTemplate>> m_prefabOverrides;
  std::vector<std::string> m_prefabTypes;  // one element class full name per override
  std::string m_indexSource;               // "" or "<none>": no index source
  int m_childIndexOverride = -1;           // at 0 or above, one child showing that element
  bool m_reverseOrder = false;
  int m_childrenToInstantiateEachFrame = -1;
  int m_frameWaitBeforeNextInstantiation = 1;
  int m_maxItems = 0;                      // above 0, exactly that many children
  bool m_numberChildren = false;           // name children <template name><slot>
  Platform::Event<> m_onChildrenInstantiated;

  // Rebinds both values and rebuilds every child.
  void UpdateDataBinding();
  // The element that the child holding `item` shows (the child being made counts), or null.
  IDataSource* GetDataSourceForItem(const Platform::GameObject& item) const;
  // The current array value.
  BoxedValue NewMethod() const;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Slot {
    Platform::Ref<Platform::GameObject> object;
    Platform::Ref<DataBindingArrayChild> child;
  };

  void SourceValueChanged(const BoxedValue& newValue);
  void BindIndexSource();
  IDataSource* EnclosingElementSource() const;
  void DestroyChildren();
  void InstantiateObject(int slot);
  // The element number that slot s shows, -1 for none.
  int ElementIndexForSlot(int slot) const;
  int GetIndexFromSource(int slot) const;
  const DataSourceType* ElementClass(int element) const;
  const ArrayChildTemplate* TemplateFor(const DataSourceType* elementClass) const;
  bool ElementClassesChanged() const;

  ValueSubscription m_sourceValue;
  ValueSubscription m_indexSourceValue;
  DataSourceWait m_waitForSource;
  std::vector<Slot> m_instantiatedObjects;
  std::vector<const DataSourceType*> m_cachedSubTypes;  // per slot, with overrides only
  bool m_hasSlots = false;
  int m_childIndexOverridePrevious = -1;
  bool m_isAwake = false;
  bool m_needsToInstantiate = false;
  int m_framesToWaitForInstantiation = 0;
  int m_numObjectsInstantiated = 0;
  int m_slotBeingCreated = -1;
  unsigned m_buildCount = 0;  // changes with every rebuild, so a loop can tell it was overtaken
};

}  // namespace Tessarine::DataBinding
