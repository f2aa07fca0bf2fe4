#pragma once
// A timed tooltip: triggered for a while over a target, it fades in, follows the target, and
// hides when its time is up, its target's object goes inactive or it is dismissed. One that
// dismisses all hides every other tooltip first.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"

namespace Platform::UI {
class Button;
class CanvasGroup;
class RectTransform;
}  // namespace Platform::UI

namespace SKV {

class Tooltip : public Platform::Behaviour {
 public:
  static constexpr float defaultTooltipTime = 2.0f;

  // --- editor settings ---
  Platform::Ref<Platform::UI::CanvasGroup> m_canvasGroup;
  Platform::Ref<Platform::UI::Button> m_dismissButton;
  float m_fadeSpeed = 10.0f;
  bool m_dismissesAll = false;

  // Every live tooltip's Hide.
  static Platform::Event<>& DismissAll();

  bool IsVisible() const noexcept { return m_visibleTimer > 0.0f; }
  void Trigger(float duration, Platform::UI::RectTransform* target);
  void Hide();

 protected:
  void Awake() override;
  void OnDisable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  float m_visibleTimer = 0.0f;
  bool m_interactable = true;
  Platform::Ref<Platform::UI::RectTransform> m_target;
  Platform::EventHandle m_dismissHandle;
};

}  // namespace SKV
