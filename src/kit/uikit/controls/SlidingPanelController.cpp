/*
 * Keeps a stack of panel indices and animates the panels to match it. ShowPanel pushes and
 * HidePanel pops; both then give SlidePanels the outgoing and incoming indices with a direction.
 * The stack changes at once while the slide runs on, so CurrentPanelIndex names the new panel
 * before it has arrived.
 */
#include "kit/uikit/controls/SlidingPanelController.hpp"

#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace Tessarine::UIKit {

using namespace Platform;
using namespace Platform::UI;

namespace {
void SetAnchors(RectTransform& panel, Vector2 min, Vector2 max) {
  panel.SetAnchorMin(min);
  panel.SetAnchorMax(max);
}
}  // namespace

// Null for an index out of range or an empty slot, which lets SlidePanels skip that half of the
// slide.
RectTransform* SlidingPanelController::Panel(int index) const {
  if (index < 0 || index >= static_cast<int>(_panels.size())) return nullptr;
  return _panels[static_cast<std::size_t>(index)].Get();
}

void SlidingPanelController::Start() {
  if (Application::isPlaying()) ResetPanels();
}

void SlidingPanelController::ResetPanels() {
  for (std::size_t i = 0; i < _panels.size(); ++i) {
    RectTransform* panel = _panels[i].Get();
    if (!panel) continue;
    if (i == 0)
      SetAnchors(*panel, {0.0f, 0.0f}, {1.0f, 1.0f});
    else
      SetAnchors(*panel, {1.5f, 0.0f}, {2.5f, 1.0f});
  }
  _panelStack.assign(1, 0);
  m_currentPanelIndex = 0;
}

void SlidingPanelController::ShowPanel(int panelToShow) {
  if (panelToShow < 0 || panelToShow >= static_cast<int>(_panels.size())) {
    Console::LogError("SlidingPanelController: Invalid panel requested", this);
    return;
  }
  if (_panelStack.empty()) _panelStack.push_back(0);
  const int oldPanel = _panelStack.back();
  // Keeps neighbours in the stack different, so HidePanel never slides a panel over itself either.
  // A panel may still appear twice further apart, as in 0, 1, 0.
  if (oldPanel == panelToShow) return;
  _panelStack.push_back(panelToShow);
  SlidePanels(oldPanel, panelToShow, true);
}

void SlidingPanelController::HidePanel() {
  if (_panelStack.size() < 2) {
    Console::LogError("SlidingPanelController: Can't hide the last remaining panel", this);
    return;
  }
  const int oldPanel = _panelStack.back();
  _panelStack.pop_back();
  SlidePanels(oldPanel, _panelStack.back(), false);
}

void SlidingPanelController::SlidePanels(int oldPanel, int newPanel, bool slideLeft) {
  m_currentPanelIndex = newPanel;
  RectTransform* outgoing = Panel(oldPanel);
  RectTransform* incoming = Panel(newPanel);
  // Ends slides still running on either panel before new ones drive the same anchors.
  if (outgoing) Tweening::Tween::Kill(outgoing);
  if (incoming) Tweening::Tween::Kill(incoming);

  if (outgoing) {
    const Vector2 min = slideLeft ? Vector2(-1.5f, 0.0f) : Vector2(1.5f, 0.0f);
    const Vector2 max = slideLeft ? Vector2(-0.5f, 1.0f) : Vector2(2.5f, 1.0f);
    Ref<GameObject> object(outgoing->gameObject());
    Tweening::DOAnchorMin(*outgoing, min, _animationDuration).SetEase(_animEase).SetUpdate(true);
    // Both tweens last equally long, so one callback is enough to switch the panel off; it does
    // nothing if the object is destroyed first.
    Tweening::DOAnchorMax(*outgoing, max, _animationDuration).SetEase(_animEase).SetUpdate(true).OnComplete([object] {
      if (object) object->SetActive(false);
    });
  }
  if (incoming) {
    // Whatever its anchors were, the panel starts one width off on the side it comes from: 1 to 2
    // when showing, -1 to 0 when hiding.
    if (slideLeft)
      SetAnchors(*incoming, {1.0f, 0.0f}, {2.0f, 1.0f});
    else
      SetAnchors(*incoming, {-1.0f, 0.0f}, {0.0f, 1.0f});
    incoming->gameObject().SetActive(true);
    Tweening::DOAnchorMin(*incoming, {0.0f, 0.0f}, _animationDuration).SetEase(_animEase).SetUpdate(true);
    Tweening::DOAnchorMax(*incoming, {1.0f, 1.0f}, _animationDuration).SetEase(_animEase).SetUpdate(true);
  }
}

}  // namespace Tessarine::UIKit
