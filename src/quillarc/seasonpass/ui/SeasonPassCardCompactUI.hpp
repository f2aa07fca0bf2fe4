#pragma once
// The compact hub card: one editor-made variant per compact view type, the one shown picked
// by the bound view type of the reward summary.

#include <cstdint>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "quillarc/seasonpass/datasource/CompactViewType.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassCardCompactUI final : public Platform::Behaviour {
 public:
  using CompactViewType = DataSources::SeasonPass::CompactViewType;
  struct CompactViewTypeTemplate {
    CompactViewType Type = CompactViewType::ComingSoon;
    Platform::Template Template;
  };

  // --- editor-set ---
  std::vector<CompactViewTypeTemplate> _compactViewTypeTemplates;

  CompactViewType CurrentCompactViewType() const { return _currentCompactViewType; }
  // A new value rebuilds the shown variant; the same value does nothing.
  void SetCurrentCompactViewType(CompactViewType type);
  std::int32_t CurrentCompactViewTypeInt() const { return static_cast<std::int32_t>(_currentCompactViewType); }
  void SetCurrentCompactViewTypeInt(std::int32_t type) { SetCurrentCompactViewType(static_cast<CompactViewType>(type)); }
  void UpdateViewType();
  Platform::GameObject* CurrentVariant() const { return _currentTemplate.Get(); }
  int Rebuilds() const { return m_rebuilds; }

  static void RegisterBindableMembers();

 protected:
  void Start() override { UpdateViewType(); }

 private:
  Platform::Ref<Platform::GameObject> _currentTemplate;
  CompactViewType _currentCompactViewType = CompactViewType::ComingSoon;
  int m_rebuilds = 0;
};

}  // namespace Quillarc::UI::SeasonPass
