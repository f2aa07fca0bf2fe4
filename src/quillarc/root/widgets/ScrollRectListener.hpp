#pragma once
// Watches a scroll view and tells everybody when it starts and stops moving, so the buttons
// inside a list can ignore the press that began a swipe. A press stops a gliding list; its
// end is announced once the pointer is released and the list has come to rest (or has
// glided on for five seconds).

#include <set>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "quillarc/framework/listeners/LockFreeEvent.hpp"

namespace Quillarc {

class ScrollRectListener : public Platform::Behaviour,
                           public Platform::UI::IPointerDownHandler,
                           public Platform::UI::IPointerUpHandler,
                           public Platform::UI::IBeginDragHandler,
                           public Platform::UI::IEndDragHandler {
 public:
  static constexpr float scrollSlowdownTimeout = 5.0f;
  static constexpr float kInputCooldownSeconds = 0.25f;

  // Shared by every listener; subscribing is safe from any thread.
  static Framework::LockFreeEvent<ScrollRectListener*>& OnScrollStart();
  static Framework::LockFreeEvent<ScrollRectListener*>& OnScrollEnd();

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
  void OnPointerUp(Platform::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override;
  void OnEndDrag(Platform::UI::PointerEventData&) override {}

  bool IsMoving() const noexcept { return _isMoving; }

  float _SnapToZeroVelocityThreshold = 18.0f;
  Platform::Event<> OnScrollPressed;

 protected:
  void OnEnable() override;
  void Update() override;

 private:
  Platform::Vector2 EffectiveVelocity() const;
  bool PressedOnThisView() const;
  void EndScroll();
  Platform::Routine ScrollEndRoutine();

  float _lowVelocityThresholdSquare = 0.0f;
  Platform::Ref<Platform::UI::ScrollRect> _scrollRect;
  bool _pendingScrollEnd = false;
  bool _pendingInputCooldown = false;
  bool _isMoving = false;
  bool _isPointerDown = false;
  bool _startedDrag = false;
  Platform::RoutineHandle m_scrollEnd;
  static inline Platform::Ref<Platform::GameObject> _currentPointerScroll;
};

// Makes its button ignore presses while the list it sits in moves.
class DisableButtonOnScroll : public Platform::Behaviour {
 public:
  void DisableOnScroll(ScrollRectListener* listener);
  void EnableOnScroll(ScrollRectListener* listener);

  Platform::Ref<Platform::Behaviour> _localFixScrollRect;
  bool listenToMultipleScrollRectListener = false;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void SetReacting(bool reacting);

  Platform::Ref<Platform::UI::Button> _button;
  std::set<ScrollRectListener*> _movingScrollParents;
  Platform::Ref<ScrollRectListener> _parentListener;
  Platform::EventHandle m_start, m_end;
};

// Hides the logo while the landing carousel shows its fourth panel.
class ScrollLandingControl : public Platform::Behaviour {
 public:
  void onPanelCentered(int centredIndex, int previousIndex) {
    if (m_qlLogo) m_qlLogo->SetActive(centredIndex != 3);
  }
  Platform::Ref<Platform::GameObject> m_qlLogo;
};

}  // namespace Quillarc
