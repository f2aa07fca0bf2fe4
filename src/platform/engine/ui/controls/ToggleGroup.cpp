/*
 * Keeps a list of registered toggles and enforces how many may be on. The rule is shared with
 * Toggle::Set, which asks AnyTogglesOn and calls NotifyToggleOn, while the loops here call back
 * into Set to turn toggles off. Toggles register before they notify, and list order decides which
 * one wins a repair.
 */
#include "platform/engine/ui/controls/ToggleGroup.hpp"

#include <algorithm>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"

namespace Platform::UI {

void ToggleGroup::RegisterToggle(Toggle& toggle) {
  for (auto& ref : m_toggles)
    if (ref.Get() == &toggle) return;
  m_toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle& toggle) {
  std::erase_if(m_toggles, [&](const Ref<Toggle>& ref) { return !ref || ref.Get() == &toggle; });
}

void ToggleGroup::NotifyToggleOn(Toggle& toggle, bool sendCallback) {
  bool member = std::any_of(m_toggles.begin(), m_toggles.end(),
                            [&](const Ref<Toggle>& r) { return r.Get() == &toggle; });
  if (!member) {
    Console::LogError("Toggle " + toggle.GetName() + " is not part of ToggleGroup " + GetName(), this);
    return;
  }
  // Change events run inside this loop and may register or unregister toggles, so it walks a copy
  // and skips refs that have gone empty.
  std::vector<Ref<Toggle>> others(m_toggles);
  for (auto& ref : others) {
    Toggle* other = ref.Get();
    if (!other || other == &toggle) continue;
    if (sendCallback)
      other->SetIsOn(false);
    else
      other->SetIsOnWithoutNotify(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(m_toggles.begin(), m_toggles.end(), [](const Ref<Toggle>& r) { return r && r->isOn(); });
}

std::vector<Toggle*> ToggleGroup::ActiveToggles() const {
  std::vector<Toggle*> active;
  for (auto& ref : m_toggles)
    if (Toggle* t = ref.Get(); t && t->isOn()) active.push_back(t);
  return active;
}

Toggle* ToggleGroup::GetFirstActiveToggle() const {
  for (auto& ref : m_toggles)
    if (Toggle* t = ref.Get(); t && t->isOn()) return t;
  return nullptr;
}

void ToggleGroup::SetAllTogglesOff(bool sendCallback) {
  bool allowed = m_allowSwitchOff;
  // With switching off disallowed, Toggle::Set would turn the last toggle back on, so the rule is
  // lifted for the loop and restored after it.
  m_allowSwitchOff = true;
  std::vector<Ref<Toggle>> toggles(m_toggles);
  for (auto& ref : toggles)
    if (Toggle* t = ref.Get()) {
      if (sendCallback)
        t->SetIsOn(false);
      else
        t->SetIsOnWithoutNotify(false);
    }
  m_allowSwitchOff = allowed;
}

void ToggleGroup::EnsureValidState() {
  std::erase_if(m_toggles, [](const Ref<Toggle>& r) { return !r; });
  if (!m_allowSwitchOff && !AnyTogglesOn() && !m_toggles.empty()) {
    Toggle& first = *m_toggles.front();
    first.SetIsOn(true);
    NotifyToggleOn(first);
  }
  std::vector<Toggle*> active = ActiveToggles();
  if (active.size() > 1) {
    // With A off and B and C on, B is kept and C turned off; since B is still on, Toggle::Set does
    // not refuse.
    Toggle* keep = GetFirstActiveToggle();
    for (Toggle* t : active)
      if (t != keep) t->SetIsOn(false);
  }
}

}  // namespace Platform::UI
