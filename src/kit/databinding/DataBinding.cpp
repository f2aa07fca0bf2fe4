/*
 * Resolves a target path and a source path, subscribes to the source value and writes it,
 * converted, into the target. Awake runs the steps in order: split the paths, find the target and
 * any enclosing array, then bind. Each change arrives in SourceValueChanged, which either sets the
 * object's active state or passes the value through PerformValueConversion to the bound member. A
 * write that has to wait leaves only the flag m_updateOnEnable, and OnEnable then reads the value
 * afresh.
 */
#include "kit/databinding/DataBinding.hpp"

#include "kit/databinding/DataBindingArray.hpp"
#include "kit/databinding/DataBindingArrayEntry.hpp"
#include "kit/databinding/DataConversion.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Tessarine::DataBinding {

namespace {

constexpr std::string_view s_setActiveId = "SetActive()";
constexpr std::string_view s_gameObject = "GameObject";

// Stands in for paths that have not been split yet; its size of 0 fails the callers' check for two
// parts.
const BindingPaths::Parts& NoParts() {
  static const BindingPaths::Parts none;
  return none;
}

}  // namespace

void DataBinding::Awake() {
  // Set first, as UpdateDataBinding returns at once while it is false. The path pointers must be
  // filled before the two resolve steps read them, and the enclosing array must be known before a
  // source is looked up.
  m_isAwake = true;
  SplitPaths();
  ResolveTarget();
  ResolveEnclosingArray();
  UpdateDataBinding();
}

void DataBinding::OnEnable() {
  if (m_updateOnEnable && m_sourceValue.Get()) {
    m_updateOnEnable = false;
    WriteCurrentValue();
  }
}

void DataBinding::OnDestroy() { RemoveBinding(); }

void DataBinding::EditorUpdateDataBinding() {
  SplitPaths();
  ResolveTarget();
  ResolveEnclosingArray();
  UpdateDataBinding();
}

void DataBinding::SplitPaths() {
  m_propertyPathComponents = &BindingPaths::Split(m_propertyName);
  m_dataPathComponents = &BindingPaths::Split(m_dataPath);
}

void DataBinding::ResolveTarget() {
  m_boundComponent.Reset();
  m_boundMember = nullptr;
  m_bindToActive = false;
  m_hasTarget = false;
  const auto& parts = m_propertyPathComponents ? *m_propertyPathComponents : NoParts();
  if (parts.size() < 2) return;
  const std::string& className = parts[0];
  if (className == s_gameObject && parts[1] == s_setActiveId) {
    m_bindToActive = true;
    m_hasTarget = true;
    return;
  }

  // "Class" is the first component of that class; "Class[n]" the n-th, counted from 0.
  std::string_view wanted = className;
  // For "Class[2]", wanted is "Class" and rest is cut from "2]" to "2", so skip is 2: the loop
  // below passes over two matches and takes the third. Without a bracket skip stays 0 and the
  // first match is taken.
  std::int32_t skip = 0;
  if (auto open = className.find('['); open != std::string::npos) {
    wanted = std::string_view(className).substr(0, open);
    std::string_view rest = std::string_view(className).substr(open + 1);
    rest = rest.substr(0, rest.find_first_of("[]"));
    if (!DataConversion::TryParseInt(rest, skip)) {
      Platform::Console::LogWarning("[DataBinding] No component number in the target path '" + m_propertyName +
                                        "' on '" + DataSourceUtils::FullNameAndPath(gameObject()) + "'",
                                    this);
      return;
    }
    if (skip < 0) return;
  }
  const Platform::GameObject& object = gameObject();
  for (std::size_t i = 0; i < object.componentCount(); ++i) {
    Platform::Component& component = object.GetComponentAt(i);
    if (BindableMembers::ClassName(component) != wanted) continue;
    if (skip-- > 0) continue;
    m_boundComponent = &component;
    m_boundMember = BindableMembers::Find(component, parts[1]);
    // Set even when the class has no such member; SourceValueChanged then writes nothing but still
    // raises m_onValueChange.
    m_hasTarget = true;
    return;
  }
}

void DataBinding::ResolveEnclosingArray() {
  m_sourceDatabindingArray.Reset();
  m_sourceDatabindingArrayEntry.Reset();
  const auto& parts = m_dataPathComponents ? *m_dataPathComponents : NoParts();
  if (parts.size() < 2 || parts[0].empty() || parts[0][0] != '^') return;
  DataBindingArray* array = nullptr;
  DataBindingArrayEntry* entry = nullptr;
  DataSourceUtils::GetFirstComponentOfAnyInParent(&transform(), array, entry);
  // Each further caret climbs one enclosing array further out.
  for (std::size_t level = 1; level < parts[0].size(); ++level) {
    // The search restarts from the parent of what was found, since starting at the same transform
    // could find the same component again. "^^" makes one such step, "^^^" two.
    Platform::Component* found = array ? static_cast<Platform::Component*>(array) : entry;
    if (!found || !found->transform().parent()) break;
    DataSourceUtils::GetFirstComponentOfAnyInParent(found->transform().parent(), array, entry);
  }
  m_sourceDatabindingArray = array;
  m_sourceDatabindingArrayEntry = entry;
}

void DataBinding::RemoveBinding() {
  m_sourceValue.Release();
  m_waitForSource.Cancel();
}

void DataBinding::UpdateDataBinding() {
  if (!m_isAwake) return;
  // Drops the old subscription and any pending wait first, so a rebind never leaves the previous
  // source still calling this object.
  RemoveBinding();
  const auto& parts = m_dataPathComponents ? *m_dataPathComponents : NoParts();
  if (parts.size() < 2) return;

  IDataSource* source = nullptr;
  if (DataBindingArray* array = m_sourceDatabindingArray.Get())
    source = array->GetDataSourceForItem(gameObject());
  else if (DataBindingArrayEntry* entry = m_sourceDatabindingArrayEntry.Get())
    source = entry->GetDataSourceForItem(gameObject());
  // Reached with no source when there is no enclosing array or entry, or when it has no element
  // for this object.
  if (!source) source = IDataSource::GetDataSource(parts[0]);
  if (!source) {
    m_waitForSource.Begin([this] { UpdateDataBinding(); });
    return;
  }
  IDataValue* value = source->GetDataValue(parts[1]);
  if (!value) return;
  // Must come before the direct call below: for a member target SourceValueChanged returns early
  // while m_sourceValue is unbound, so the first value would be lost.
  m_sourceValue.Bind(*source, *value, [this](const BoxedValue& newValue) { SourceValueChanged(newValue); });
  SourceValueChanged(value->GetValue());
}

void DataBinding::SourceValueChanged(const BoxedValue& newValue) {
  if (!m_hasTarget || m_ignoreSourceUpdates) return;
  Platform::GameObject& object = gameObject();
  // Handled ahead of the activity check further down, because an inactive object could otherwise
  // never be switched on by its own binding. A value that does not convert to a bool leaves the
  // state as it is.
  if (m_bindToActive) {
    BoxedValue active = PerformValueConversion(newValue, TypeOf<bool>());
    if (active.Kind() == ValueKind::Bool && object.activeSelf() != active.AsBool()) object.SetActive(active.AsBool());
    return;
  }
  if (!m_sourceValue.Get()) return;
  Platform::Component* target = m_boundComponent.Get();
  if (!target) return;  // torn down since the target was resolved
  if (!object.activeInHierarchy() && !m_updateWhenDisabled) {
    // The value itself is not kept, so several changes while inactive lead to a single write of
    // the latest one.
    m_updateOnEnable = true;
    return;
  }
  if (m_boundMember) m_boundMember->set(*target, PerformValueConversion(newValue, *m_boundMember->type));
  m_onValueChange.Invoke();
}

void DataBinding::WriteCurrentValue() {
  if (IDataValue* value = m_sourceValue.Get()) SourceValueChanged(value->GetValue());
}

BoxedValue DataBinding::PerformValueConversion(const BoxedValue& value, const DataType& type) {
  BoxedValue result;
  try {
    // The result may borrow m_textBuffer, so it has to be used before the next conversion on this
    // binding overwrites that text.
    result = IDataSource::ConvertFromTo(value, type, DataSourceUtils::GetTranslationIfAvailable(m_stringFormat),
                                        m_comparison, m_compareTo, m_textBuffer);
  } catch (...) {
    Platform::Console::LogError("DataConversion failed on '" + DataSourceUtils::FullNameAndPath(gameObject()) +
                                    "', property: '" + m_propertyName + "'",
                                this);
    // After a failed conversion the raw value goes on to the target, possibly of another type than
    // asked for; hence the check of the result's kind before inverting.
    result = value;
  }
  // Only a bool inverts: a value that converted to nothing stays nothing.
  if (type.kind == ValueKind::Bool && m_oppositeBoolValue && result.Kind() == ValueKind::Bool)
    result = BoxedValue::Of(!result.AsBool());
  return result;
}

void DataBinding::SetStringFormat(std::string format) {
  if (format == m_stringFormat) return;
  m_stringFormat = std::move(format);
  WriteCurrentValue();
}

void DataBinding::SetIgnoreSourceUpdates(bool ignore) {
  // Worked out before the flag is overwritten, while the write comes after it, since
  // SourceValueChanged does nothing as long as the flag is true.
  bool resumed = m_ignoreSourceUpdates && !ignore;
  m_ignoreSourceUpdates = ignore;
  if (resumed) WriteCurrentValue();
}

}  // namespace Tessarine::DataBinding
