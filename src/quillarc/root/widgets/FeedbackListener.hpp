#pragma once
// The sound feedback of one control, by its kind of button, and the pass-through that lets a
// swipe starting on a control inside a list still scroll the list: presses reach the list's
// scroll listeners, drags reach the nearest engine scroll view and the nearest of the
// services' own around it, each of the two when there is one.

#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/ui/controls/Button.hpp"
#include "platform/engine/ui/controls/InputField.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/controls/Selectable.hpp"
#include "platform/engine/ui/controls/Toggle.hpp"
#include "platform/engine/ui/events/EventHandlers.hpp"
#include "quillarc/root/widgets/AudioCueManager.hpp"
#include "quillarc/root/widgets/ScrollRectFaster.hpp"
#include "quillarc/root/widgets/ScrollRectListener.hpp"

namespace Quillarc {

class FeedbackListenerBase : public Platform::Behaviour,
                             public Platform::UI::IPointerDownHandler,
                             public Platform::UI::IPointerUpHandler,
                             public Platform::UI::IPointerClickHandler,
                             public Platform::UI::IBeginDragHandler,
                             public Platform::UI::IDragHandler,
                             public Platform::UI::IEndDragHandler {
 public:
  const ButtonTypeID* FeedbackID() const noexcept { return _buttonTypeID.get(); }
  void SetFeedbackID(std::shared_ptr<const ButtonTypeID> id) { _buttonTypeID = std::move(id); }

  void OnPointerDown(Platform::UI::PointerEventData& eventData) override;
  void OnPointerUp(Platform::UI::PointerEventData& eventData) override;
  // Screens also call it to give a press its sound.
  void OnPointerClick(Platform::UI::PointerEventData& eventData) override;
  void OnBeginDrag(Platform::UI::PointerEventData& eventData) override;
  void OnDrag(Platform::UI::PointerEventData& eventData) override;
  void OnEndDrag(Platform::UI::PointerEventData& eventData) override;

  std::shared_ptr<const ButtonTypeID> _buttonTypeID;

 protected:
  void OnEnable() override { FindEnclosing(); }
  void OnTransformParentChanged(bool) override { FindEnclosing(); }
  virtual Platform::UI::Selectable* Control() const = 0;

 private:
  void FindEnclosing();
  void Play(const char* eventName) const;

  Platform::Ref<Platform::UI::ScrollRect> _scrollRect;  // the nearest that is not the services' own
  Platform::Ref<ScrollRectFaster> _scrollRectFaster;
  std::vector<Platform::Ref<ScrollRectListener>> _scrollRectListeners;
};

// The listener over one kind of control, found on the same object on the first frame, or at
// the first press when that comes sooner (a control pressed in the frame it was made).
template <typename TControl>
class FeedbackListener : public FeedbackListenerBase {
 protected:
  void Start() override { _button = GetComponent<TControl>(); }
  Platform::UI::Selectable* Control() const override {
    if (!_button) _button = GetComponent<TControl>();
    return _button.Get();
  }

 private:
  mutable Platform::Ref<TControl> _button;
};

class ButtonFeedbackListener : public FeedbackListener<Platform::UI::Button> {};
class ToggleFeedbackListener : public FeedbackListener<Platform::UI::Toggle> {};
class AdvancedInputFieldFeedbackListener : public FeedbackListener<Platform::UI::InputField> {};

}  // namespace Quillarc
