#pragma once
// DataBinding: connects one data-source value to one member of one component on the same
// object, or to the object's active state. Both ends are text paths, split at "/":
//
//   target (m_propertyName)          source (m_dataPath)
//   GameObject/SetActive()           <ShortName>/<Value>   a top-level source's value
//   <Class>/<member>                 ^/<Value>             the element that the nearest
//   <Class>[n]/<member>  the n-th                          enclosing array gives this object;
//                        (from 0) of that class            each further ^ one level out
//
// Only the first two parts count. The paths are read when the component is created (on
// its object's first activation) and the target is resolved then; the value is written at
// once and on every change. Member writes wait while the object is inactive (unless
// m_updateWhenDisabled) and happen, with the latest value, when it is enabled again;
// active-state writes happen at once.
//
// Set the editor fields before the component wakes: inside a template's builder, on an
// inactive object, or through the constructor.

#include <string>
#include <string_view>

#include "kit/databinding/BindableMembers.hpp"
#include "kit/databinding/BindingPaths.hpp"
#include "kit/databinding/DataSourceUtils.hpp"
#include "kit/databinding/DataSourceWait.hpp"
#include "kit/databinding/ValueSubscription.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Tessarine::DataBinding {

class DataBindingArray;
class DataBindingArrayEntry;

class DataBinding : public Platform::Behaviour {
 public:
  DataBinding() = default;
  DataBinding(std::string propertyName, std::string dataPath)
      : m_propertyName(std::move(propertyName)), m_dataPath(std::move(dataPath)) {}

  // --- editor settings ---
  std::string m_propertyName;     // target path; not to be changed once created
  std::string m_dataPath;         // source path; not to be changed once created
  bool m_oppositeBoolValue = false;  // invert a bool target (and the active state)
  std::string m_stringFormat;     // composite format for text targets: {0} is the value
  Platform::Event<> m_onValueChange;  // after each value written into a member target
  DataSourceUtils::Operator m_comparison = DataSourceUtils::Operator::NotEqualTo;
  int m_compareTo = 0;            // reference of that comparison
  bool m_updateWhenDisabled = false;

  // (Re)binds the source. Array components call it on the bindings below them when their
  // element changes.
  void UpdateDataBinding();
  // Re-reads both paths, re-resolves the target and rebinds.
  void EditorUpdateDataBinding();

  const std::string& StringFormat() const noexcept { return m_stringFormat; }
  // A different format is stored and the current value written again.
  void SetStringFormat(std::string format);
  bool IgnoreSourceUpdates() const noexcept { return m_ignoreSourceUpdates; }
  // Going back to false writes the current value at once.
  void SetIgnoreSourceUpdates(bool ignore);

 protected:
  // The listener on the bound value.
  virtual void SourceValueChanged(const BoxedValue& newValue);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void SplitPaths();
  void ResolveTarget();
  void ResolveEnclosingArray();
  void RemoveBinding();
  void WriteCurrentValue();
  BoxedValue PerformValueConversion(const BoxedValue& value, const DataType& type);

  bool m_ignoreSourceUpdates = false;

  // The target: a component and its member (none when the class lacks it), or the
  // object's active state.
  Platform::Ref<Platform::Component> m_boundComponent;
  const BindableMember* m_boundMember = nullptr;
  bool m_bindToActive = false;
  bool m_hasTarget = false;

  ValueSubscription m_sourceValue;
  DataSourceWait m_waitForSource;
  bool m_isAwake = false;
  bool m_updateOnEnable = false;
  const BindingPaths::Parts* m_propertyPathComponents = nullptr;
  const BindingPaths::Parts* m_dataPathComponents = nullptr;
  Platform::Ref<DataBindingArray> m_sourceDatabindingArray;
  Platform::Ref<DataBindingArrayEntry> m_sourceDatabindingArrayEntry;
  std::string m_textBuffer;  // the last text written; reused so that refreshing it allocates nothing
};

}  // namespace Tessarine::DataBinding
