/*
 * Swaps the card's shown variant to follow a data-bound view type. Both bound properties, the enum
 * and its integer form, end in the same setter, which rebuilds only on a change; the start
 * callback also rebuilds, so the default type gets its variant without a change.
 */
#include "quillarc/seasonpass/ui/SeasonPassCardCompactUI.hpp"

#include "kit/databinding/BindableMembers.hpp"
#include "platform/engine/core/GameObject.hpp"

namespace Quillarc::UI::SeasonPass {

void SeasonPassCardCompactUI::RegisterBindableMembers() {
  using M = Tessarine::DataBinding::BindableMembers;
  M::Register<SeasonPassCardCompactUI>(
      "SeasonPassCardCompactUI",
      {M::Property("CurrentCompactViewType", &SeasonPassCardCompactUI::CurrentCompactViewType,
                   &SeasonPassCardCompactUI::SetCurrentCompactViewType),
       M::Property("CurrentCompactViewTypeInt", &SeasonPassCardCompactUI::CurrentCompactViewTypeInt,
                   &SeasonPassCardCompactUI::SetCurrentCompactViewTypeInt)});
}

void SeasonPassCardCompactUI::SetCurrentCompactViewType(CompactViewType type) {
  if (type == _currentCompactViewType) return;
  _currentCompactViewType = type;
  UpdateViewType();
}

void SeasonPassCardCompactUI::UpdateViewType() {
  if (Platform::GameObject* shown = _currentTemplate.Get()) Platform::Object::Destroy(shown);
  // Cleared before the search, so a type with no entry leaves the card empty.
  _currentTemplate = nullptr;
  ++m_rebuilds;
  for (const auto& entry : _compactViewTypeTemplates) {
    if (entry.Type != _currentCompactViewType) continue;
    if (entry.Template) _currentTemplate = Platform::Object::Instantiate(entry.Template, &transform());
    // The first entry of a type wins, even if its template is unset.
    return;
  }
}

}  // namespace Quillarc::UI::SeasonPass
