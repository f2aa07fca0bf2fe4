/*
 * Makes a scroll view rest on one selected panel. Setup caches the content's active children in
 * m_panels and places them; ContentPositionFor then turns an index into a content position, which
 * displacements, the nearest-panel search and the glide all build on. Button clicks and drag
 * releases meet in GoToPanel, which moves the content and raises onPanelSelected. LateUpdate lays
 * the panels out again when the cache no longer matches the children, then reports displacements.
 * m_snap is the running glide, killed wherever something else takes over the content's position.
 */
#include "platform/engine/ui/controls/ScrollSnap.hpp"

#include <cmath>

#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace Platform::UI {

ScrollSnap::ScrollSnap() {
  SetHorizontal(true);
  SetVertical(false);
  // Centring an end panel can leave a gap at the view's edge, which a bounded movement type would
  // pull closed against the snap.
  SetMovementType(MovementType::Unrestricted);
}

// --- buttons ------------------------------------------------------------------------------------

void ScrollSnap::SetPreviousButton(Button* button) {
  // Must precede the assignment: the old listener is removed through the button still stored in
  // the field. An inactive carousel only stores the new one, and OnEnable attaches to it.
  StopListeningToButtons();
  m_previousButton = button;
  if (IsActive()) ListenToButtons();
}

void ScrollSnap::SetNextButton(Button* button) {
  StopListeningToButtons();
  m_nextButton = button;
  if (IsActive()) ListenToButtons();
}

void ScrollSnap::ListenToButtons() {
  // The handlers capture this, so OnDisable has to detach them again.
  if (Button* button = m_previousButton.Get()) m_previousListener = button->onClick().Add([this] { GoToPreviousPanel(); });
  if (Button* button = m_nextButton.Get()) m_nextListener = button->onClick().Add([this] { GoToNextPanel(); });
}

void ScrollSnap::StopListeningToButtons() {
  if (Button* button = m_previousButton.Get()) button->onClick().Remove(m_previousListener);
  if (Button* button = m_nextButton.Get()) button->onClick().Remove(m_nextListener);
  m_previousListener = m_nextListener = {};
}

void ScrollSnap::OnEnable() {
  ScrollRect::OnEnable();
  ListenToButtons();
}

void ScrollSnap::OnDisable() {
  StopListeningToButtons();
  m_snap.Kill();
  ScrollRect::OnDisable();
}

// --- panels -------------------------------------------------------------------------------------

RectTransform* ScrollSnap::GetPanel(int index) const {
  if (index < 0 || index >= panelCount()) return nullptr;
  return m_panels[static_cast<std::size_t>(index)].Get();
}

// Compares the active children with m_panels in order, so a swap or replacement counts as a change
// even when the number stays the same.
bool ScrollSnap::PanelsChanged() const {
  RectTransform* content = this->content();
  if (!content) return !m_panels.empty();
  std::size_t active = 0;
  for (RectTransform* child : content->childRects()) {
    if (!child->gameObject().activeSelf()) continue;
    if (active >= m_panels.size() || m_panels[active].Get() != child) return true;
    ++active;
  }
  // Catches panels lost from the end: with A, B, C cached and A, B active, the loop finds no
  // mismatch, but 2 differs from 3.
  return active != m_panels.size();
}

void ScrollSnap::Setup() {
  m_panels.clear();
  RectTransform* content = this->content();
  if (!content) return;
  for (RectTransform* child : content->childRects())
    if (child->gameObject().activeSelf()) m_panels.emplace_back(child);

  const int count = panelCount();
  const float width = m_panelSize.x, height = m_panelSize.y;
  content->SetPivot({0.0f, 0.5f});
  // Three panels 800 wide with spacing 20 need 2440. Max keeps an empty carousel from subtracting
  // a gap.
  content->SetAnchorsSizeAndPosition({0.0f, 0.5f}, {0.0f, 0.5f},
                                     {count * width + Mathf::Max(count - 1, 0) * m_spacing, height},
                                     content->anchoredPosition());
  for (int i = 0; i < count; ++i) {
    RectTransform& panel = *m_panels[static_cast<std::size_t>(i)];
    panel.SetPivot({0.5f, 0.5f});
    panel.SetAnchorsSizeAndPosition({0.0f, 0.5f}, {0.0f, 0.5f}, m_panelSize, {i * (width + m_spacing) + width / 2, 0.0f});
  }
  // The first layout takes the starting panel; later ones keep the selection, limited to what is
  // left, so index 4 becomes 2 when three panels remain. onPanelSelected is not raised here.
  m_selected = count == 0 ? 0 : Mathf::Clamp(m_setUp ? m_selected : m_startingPanel, 0, count - 1);
  m_setUp = true;
  // A running glide still aims at a position from the old layout.
  m_snap.Kill();
  if (count > 0) content->SetAnchoredPosition(ContentPositionFor(m_selected));
}

// With a view of 1000, panels of 800 and spacing 20, index 0 gives 100 and index 1 gives -720.
Vector2 ScrollSnap::ContentPositionFor(int index) const {
  const float view = viewRect().rect().width;
  return {view / 2 - m_panelSize.x / 2 - index * (m_panelSize.x + m_spacing), 0.0f};
}

// A panel is as far from the view's centre as the content is from the position that would centre
// it. In the same layout, content at -300 puts panel 0 at -400 and panel 1 at 420. An invalid
// index also gives 0.
float ScrollSnap::GetDisplacement(int index) const {
  RectTransform* content = this->content();
  if (!content || index < 0 || index >= panelCount()) return 0.0f;
  return content->anchoredPosition().x - ContentPositionFor(index).x;
}

int ScrollSnap::nearestPanel() const {
  int nearest = -1;
  float best = Mathf::Infinity;
  for (int i = 0; i < panelCount(); ++i) {
    float distance = std::fabs(GetDisplacement(i));
    // The strict comparison gives a tie to the lower index.
    if (distance < best) best = distance, nearest = i;
  }
  return nearest;
}

void ScrollSnap::GoToPanel(int index) {
  RectTransform* content = this->content();
  if (!content || m_panels.empty()) return;
  index = Mathf::Clamp(index, 0, panelCount() - 1);
  // Going to the panel already selected still glides back to it, as a short drag needs, but raises
  // no event.
  const bool changed = index != m_selected;
  m_selected = index;
  m_snap.Kill();
  StopMovement();
  if (m_snapDuration > 0.0f)
    m_snap = Tweening::DOAnchorPos(*content, ContentPositionFor(index), m_snapDuration)
                 .SetEase(Tweening::Ease::OutCubic)
                 .SetUpdate(true);
  else
    content->SetAnchoredPosition(ContentPositionFor(index));
  // Raised last, so a handler already sees the new selection and may itself call GoToPanel.
  if (changed) m_onPanelSelected.Invoke(index);
}

// --- dragging and the frame ---------------------------------------------------------------------

void ScrollSnap::OnBeginDrag(PointerEventData& eventData) {
  // Otherwise the glide would keep writing the position the drag is setting.
  if (eventData.button == InputButton::Left) m_snap.Kill();
  ScrollRect::OnBeginDrag(eventData);
}

void ScrollSnap::OnEndDrag(PointerEventData& eventData) {
  // Read before the base call, which ends the drag.
  const bool wasDragging = m_dragging;
  ScrollRect::OnEndDrag(eventData);
  if (!wasDragging || eventData.button != InputButton::Left || m_panels.empty()) return;
  // With content at -300, panel 0 selected and a velocity of -600, the nearest is still 0, so the
  // flick makes it 1. If the drag already reached another panel, the flick adds nothing; past
  // either end, GoToPanel clamps.
  int target = nearestPanel();
  const float velocity = m_velocity.x;
  // A flick that did not carry the panel past half-way still turns the page.
  if (target == m_selected && std::fabs(velocity) >= m_swipeVelocityThreshold) target += velocity < 0.0f ? 1 : -1;
  GoToPanel(target);
}

void ScrollSnap::Start() { Setup(); }

void ScrollSnap::LateUpdate() {
  // Runs first so that the effects below see the new layout; m_setUp holds it back until a first
  // Setup has completed.
  if (m_setUp && PanelsChanged()) Setup();
  ScrollRect::LateUpdate();
  if (m_onTransitionEffects.Empty()) return;
  for (int i = 0; i < panelCount(); ++i)
    if (RectTransform* panel = GetPanel(i)) m_onTransitionEffects.Invoke(panel->gameObject(), GetDisplacement(i));
}

}  // namespace Platform::UI
