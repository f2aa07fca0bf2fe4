/*
 * Sync matches the rows to the list last given to SetEntries, puts them in the list's order and
 * stores a target height for each live row in positions. Update then eases the rows' inner
 * rectangles toward those heights, reading positions and _leaderboardElements by the same index,
 * so the two must stay in step. The entry list is held by plain pointer and has to outlive the
 * syncs that read it.
 */
#include "game/ui/results/LeaderboardUI.hpp"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "game/ui/results/NewLeaderboardElement.hpp"
#include "platform/engine/math/Mathf.hpp"

namespace SKV::UI {

void LeaderboardUI::Load() { UIElementAnimated::Load(); }

void LeaderboardUI::Show(Completed completed) {
  UIElementAnimated::Show(std::move(completed));
  if (_canvasGroup) _canvasGroup->SetAlpha(1.0f);
}

void LeaderboardUI::Hide(Completed completed) {
  UIElementAnimated::Hide(std::move(completed));
  if (_canvasGroup) _canvasGroup->SetAlpha(0.0f);
}

void LeaderboardUI::Free() {
  for (const auto& row : _leaderboardElements)
    if (NewLeaderboardElement* element = row.Get()) element->Free();
  UIElementAnimated::Free();
}

NewLeaderboardElement* LeaderboardUI::AddLeaderboardElement(const std::shared_ptr<LeaderboardEntry>& entry) {
  if (!rowTemplate || !_leaderboardContainer) return nullptr;
  Platform::GameObject* object = Platform::Object::Instantiate(rowTemplate, &_leaderboardContainer->transform(), false);
  auto* row = object ? object->GetComponent<NewLeaderboardElement>() : nullptr;
  if (!row) return nullptr;
  row->Load();
  row->Entry = entry;
  _leaderboardElements.emplace_back(row);
  return row;
}

void LeaderboardUI::RemoveLeaderboardElement(NewLeaderboardElement& row) {
  // The row leaves the list before its slide starts, so Update stops steering it and a later Sync
  // cannot match it again. Its object is destroyed when Hide reports completion; the captured
  // reference covers a row already gone by then.
  std::erase(_leaderboardElements, Platform::Ref<NewLeaderboardElement>(row));
  row.Hide([ref = Platform::Ref<NewLeaderboardElement>(row)] {
    if (ref) Platform::Object::Destroy(ref->gameObject());
  });
}

void LeaderboardUI::Sync() {
  UIElementAnimated::Sync();
  if (!_leaderboardContainer) return;
  const std::size_t before = _leaderboardElements.size();

  // The swap at the end leaves the previous rows in here, so it is emptied first. A null entry
  // list then acts as an empty one and the live rows are removed.
  m_collected.clear();
  if (_leaderboardEntries)
    for (const auto& entry : *_leaderboardEntries) {
      // Matching is by shared pointer, not by racer: a new entry object for the same racer gets a
      // new row.
      auto known = std::find_if(_leaderboardElements.begin(), _leaderboardElements.end(),
                                [&](const auto& row) { return row && row->Entry == entry; });
      if (known != _leaderboardElements.end()) {
        (*known)->Sync();
        m_collected.push_back(*known);
      } else if (NewLeaderboardElement* row = AddLeaderboardElement(entry)) {
        m_collected.emplace_back(row);
        m_made.emplace_back(row);
      }
    }
  // The rows made read their entries once all are there: a row's first read searches the scene,
  // whose listing each row made in between would have had rebuilt.
  for (const auto& made : m_made)
    if (NewLeaderboardElement* row = made.Get()) row->Sync();
  m_made.clear();
  // Counting down keeps the remaining indices valid while RemoveLeaderboardElement erases from
  // this same vector.
  for (std::size_t i = _leaderboardElements.size(); i-- > 0;) {
    NewLeaderboardElement* row = _leaderboardElements[i].Get();
    if (!row) continue;
    if (std::find(m_collected.begin(), m_collected.end(), _leaderboardElements[i]) == m_collected.end())
      RemoveLeaderboardElement(*row);
  }
  // New rows were appended to the old list, while m_collected follows the entries; the swap brings
  // in that order.
  _leaderboardElements.swap(m_collected);
  if (before != _leaderboardElements.size()) UpdateFillerSlots();

  positions.resize(_leaderboardElements.size());
  const float spacing = _layoutElements ? _layoutElements->spacing() : 0.0f;
  const float top = _leaderboardContainer->anchoredPosition().y;
  for (std::size_t b = 0; b < _leaderboardElements.size(); ++b) {
    NewLeaderboardElement* row = _leaderboardElements[b].Get();
    if (!row) continue;
    row->Show();
    // The row's own rectangle is the parent of the part that moves.
    const float rowHeight = row->rectTransform().rect().height;
    // With top 0, height 100 and spacing 10, the third row (b = 2) gets 0 - 220 - 50 = -270, the
    // middle of its slot.
    positions[b] = {0.0f, top - static_cast<float>(b) * (rowHeight + spacing) - rowHeight / 2.0f};
    row->ActionSpectatePressed = SpectatePressedCallbackFromElement;
  }
}

void LeaderboardUI::UpdateFillerSlots() {
  for (std::size_t i = 0; i < _fillerElements.size(); ++i) {
    Platform::GameObject* filler = _fillerElements[i].Get();
    if (!filler) continue;
    filler->transform().SetAsLastSibling();
    // With three rows, fillers 0 to 2 are off and those from 3 on are shown.
    filler->SetActive(i >= _leaderboardElements.size());
  }
}

void LeaderboardUI::Update() {
  const float share = Platform::Mathf::Clamp01(_placementLerpSpeed);
  for (std::size_t i = 0; i < _leaderboardElements.size() && i < positions.size(); ++i) {
    NewLeaderboardElement* row = _leaderboardElements[i].Get();
    Platform::UI::RectTransform* handle = row ? row->RectHandle() : nullptr;
    if (!handle) continue;
    const Platform::UI::RectTransform* parent = handle->parentRect();
    // The handle sits inside the row's rectangle, so that parent's own offset is taken off the
    // target.
    const float target = positions[i].y - (parent ? parent->anchoredPosition().y : 0.0f);
    const Platform::Vector2 current = handle->anchoredPosition();
    // With a share of 0.25, a height of 0 heading for -100 goes to -25, then -43.75. The x is
    // passed through because the row's show and hide slides drive it.
    handle->SetAnchoredPosition({current.x, current.y + (target - current.y) * share});
  }
}

}  // namespace SKV::UI
