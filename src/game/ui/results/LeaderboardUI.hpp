#pragma once
// The race leaderboard as a column of rows, one per entry in the leaderboard's order. Rows
// are made for new entries, refreshed in place for known ones, slid out and destroyed for
// entries that left, and glide every frame toward the height of their place, so overtakes
// while spectating are animated. Placeholder rows fill the slots below the last racer.

#include <functional>
#include <memory>
#include <vector>

#include "game/track/race/LeaderboardEntry.hpp"
#include "game/ui/framework/UIElementAnimated.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/scenes/Template.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/ui/layout/VerticalLayoutGroup.hpp"

namespace SKV {
class NetworkedShip;
}

namespace SKV::UI {

class NewLeaderboardElement;

class LeaderboardUI : public UIElementAnimated {
 public:
  using Entries = std::vector<std::shared_ptr<LeaderboardEntry>>;

  // --- editor settings ---
  Platform::Template rowTemplate;
  Platform::Ref<Platform::UI::RectTransform> _leaderboardContainer;
  Platform::Ref<Platform::UI::CanvasGroup> _canvasGroup;
  std::vector<Platform::Ref<Platform::GameObject>> _fillerElements;
  Platform::Ref<Platform::UI::VerticalLayoutGroup> _layoutElements;
  float _placementLerpSpeed = 0.25f;

  std::function<void(NetworkedShip*)> SpectatePressedCallbackFromElement;

  // The view the next Sync shows.
  void SetEntries(const Entries* entries) noexcept { _leaderboardEntries = entries; }

  void Load() override;
  void Sync() override;
  void Show(Completed completed = {}) override;
  void Hide(Completed completed = {}) override;
  void Free() override;

  // A row for the entry, made and loaded; it reads the entry as the sync that made it ends.
  NewLeaderboardElement* AddLeaderboardElement(const std::shared_ptr<LeaderboardEntry>& entry);
  void RemoveLeaderboardElement(NewLeaderboardElement& row);
  void UpdateFillerSlots();

  const std::vector<Platform::Ref<NewLeaderboardElement>>& Rows() const noexcept { return _leaderboardElements; }

 protected:
  void Update() override;

 private:
  const Entries* _leaderboardEntries = nullptr;
  std::vector<Platform::Ref<NewLeaderboardElement>> _leaderboardElements;
  std::vector<Platform::Vector2> positions;
  std::vector<Platform::Ref<NewLeaderboardElement>> m_collected;  // reused by every sync
  std::vector<Platform::Ref<NewLeaderboardElement>> m_made;       // and the rows it made
};

}  // namespace SKV::UI
