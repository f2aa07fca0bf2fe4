#pragma once
// ScrollSnap: a horizontal carousel. A scroll view whose content's active children are its
// panels, all of one size, laid left to right; one panel at a time is selected and centred in
// the view. A drag moves the panels with the finger; on release the carousel takes the panel
// nearest the centre, or, for a flick faster than swipeVelocityThreshold that would leave it
// where it was, the neighbour in the flick's direction, and glides there (snapDuration,
// out-cubic, on unscaled time). The previous and next buttons, when given, step one panel.
//
//   onPanelSelected      the selected panel changed: its index, after a release or a call
//   onTransitionEffects  every late update, for each panel in order: the panel and its
//                        displacement from the view's centre (positive to the right), in the
//                        view's units; what a carousel hangs its tilt and fade on
//
// The panels are laid out when the carousel starts and whenever their number changes: the
// content is anchored at the view's left edge and sized to hold them, each panel centred on its
// slot (panelSize wide, spacing apart). The carousel moves its content itself, so the scroll
// view's movement is Unrestricted; its drag velocity only tells flicks apart.

#include <vector>

#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/tween/Tweener.hpp"
#include "platform/engine/math/Vector2.hpp"

namespace Platform::UI {

class Button;

class ScrollSnap : public ScrollRect {
 public:
  ScrollSnap();

  Vector2 panelSize() const noexcept { return m_panelSize; }
  void SetPanelSize(Vector2 size) noexcept { m_panelSize = size; }
  float spacing() const noexcept { return m_spacing; }
  void SetSpacing(float spacing) noexcept { m_spacing = spacing; }
  // The panel selected when the carousel starts.
  int startingPanel() const noexcept { return m_startingPanel; }
  void SetStartingPanel(int index) noexcept { m_startingPanel = index; }
  float snapDuration() const noexcept { return m_snapDuration; }
  void SetSnapDuration(float seconds) noexcept { m_snapDuration = seconds; }
  // Content units per second.
  float swipeVelocityThreshold() const noexcept { return m_swipeVelocityThreshold; }
  void SetSwipeVelocityThreshold(float speed) noexcept { m_swipeVelocityThreshold = speed; }
  Button* previousButton() const noexcept { return m_previousButton.Get(); }
  void SetPreviousButton(Button* button);
  Button* nextButton() const noexcept { return m_nextButton.Get(); }
  void SetNextButton(Button* button);

  int panelCount() const noexcept { return static_cast<int>(m_panels.size()); }
  RectTransform* GetPanel(int index) const;
  int selectedPanel() const noexcept { return m_selected; }
  float GetDisplacement(int index) const;
  // The panel whose centre is nearest the view's centre; -1 without panels.
  int nearestPanel() const;

  // Selects the panel (limited to the existing ones) and glides to it.
  void GoToPanel(int index);
  void GoToNextPanel() { GoToPanel(m_selected + 1); }
  void GoToPreviousPanel() { GoToPanel(m_selected - 1); }
  // Lays the panels out now and puts the selected one in the centre.
  void Setup();

  Event<int>& onPanelSelected() noexcept { return m_onPanelSelected; }
  Event<GameObject&, float>& onTransitionEffects() noexcept { return m_onTransitionEffects; }

  void OnBeginDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool PanelsChanged() const;
  // The content's anchored position that centres the panel.
  Vector2 ContentPositionFor(int index) const;
  void ListenToButtons();
  void StopListeningToButtons();

  Vector2 m_panelSize{800.0f, 600.0f};
  float m_spacing = 0.0f;
  int m_startingPanel = 0;
  float m_snapDuration = 0.25f;
  float m_swipeVelocityThreshold = 500.0f;
  Ref<Button> m_previousButton;
  Ref<Button> m_nextButton;
  EventHandle m_previousListener, m_nextListener;

  std::vector<Ref<RectTransform>> m_panels;
  int m_selected = 0;
  bool m_setUp = false;
  Tweening::Tweener<Vector2> m_snap;
  Event<int> m_onPanelSelected;
  Event<GameObject&, float> m_onTransitionEffects;
};

}  // namespace Platform::UI
