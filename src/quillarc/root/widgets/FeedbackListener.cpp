/*
 * Sits on a control and does two jobs for each pointer event: plays the matching cue and passes
 * the event to the scroll components found around it. FindEnclosing caches those components when
 * the control is enabled or its parent changes, and the handlers work from that cache. Sounds go
 * through the root's AudioCueManager under the control's button kind; forwarding does not depend
 * on whether a sound could be played.
 */
#include "quillarc/root/widgets/FeedbackListener.hpp"

#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace Quillarc {

void FeedbackListenerBase::FindEnclosing() {
  _scrollRect = nullptr;
  _scrollRectFaster = GetComponentInParent<ScrollRectFaster>(true);
  // The search starts at the control's own object and climbs. GetComponents also returns derived
  // types, so a ScrollRectFaster has to be filtered out here; otherwise one view could sit in both
  // references and receive each drag twice.
  for (Platform::Transform* node = &transform(); node && !_scrollRect; node = node->parent())
    for (Platform::UI::ScrollRect* scroll : node->gameObject().GetComponents<Platform::UI::ScrollRect>())
      if (!dynamic_cast<ScrollRectFaster*>(scroll)) {
        _scrollRect = scroll;
        break;
      }
  // Cleared before refilling, since this runs again on each enable and parent change. Unlike the
  // two scroll views, listeners are gathered from every level, nearest first.
  _scrollRectListeners.clear();
  for (Platform::Transform* node = &transform(); node; node = node->parent())
    for (ScrollRectListener* listener : node->gameObject().GetComponents<ScrollRectListener>())
      _scrollRectListeners.push_back(listener);
}

// A missing root is silent, a missing cue manager is logged. A null button kind is passed on and
// reported by PlayAudioCue.
void FeedbackListenerBase::Play(const char* eventName) const {
  QuillarcSdk* root = QuillarcSdk::Instance();
  if (!root) return;
  AudioCueManager* cues = root->GetAudioCueManager();
  if (!cues) {
    Platform::Console::LogWarning(std::string("Can't find instance of AudioCueManager. ButtonType causing warning: ") +
                                  (_buttonTypeID ? _buttonTypeID->name : std::string()));
    return;
  }
  cues->PlayAudioCue(_buttonTypeID.get(), eventName);
}

void FeedbackListenerBase::OnPointerDown(Platform::UI::PointerEventData& eventData) {
  // The references are tested at each use because a listener may have been destroyed since
  // FindEnclosing ran.
  for (const auto& listener : _scrollRectListeners)
    if (listener) listener->OnPointerDown(eventData);
}

void FeedbackListenerBase::OnPointerUp(Platform::UI::PointerEventData& eventData) {
  for (const auto& listener : _scrollRectListeners)
    if (listener) listener->OnPointerUp(eventData);
}

// The "OnPointerUp" cue belongs to the click: OnPointerUp itself only forwards, and a control that
// is missing or not interactable stays silent.
void FeedbackListenerBase::OnPointerClick(Platform::UI::PointerEventData&) {
  const Platform::UI::Selectable* control = Control();
  if (control && control->interactable()) Play("OnPointerUp");
}

void FeedbackListenerBase::OnBeginDrag(Platform::UI::PointerEventData& eventData) {
  Play("OnBeginDrag");
  if (Platform::UI::ScrollRect* scroll = _scrollRect.Get()) scroll->OnBeginDrag(eventData);
  if (ScrollRectFaster* scroll = _scrollRectFaster.Get()) scroll->OnBeginDrag(eventData);
  for (const auto& listener : _scrollRectListeners)
    if (listener) listener->OnBeginDrag(eventData);
}

// Plays no cue and skips the scroll listeners, which hear only the start and end of a drag.
void FeedbackListenerBase::OnDrag(Platform::UI::PointerEventData& eventData) {
  if (Platform::UI::ScrollRect* scroll = _scrollRect.Get()) scroll->OnDrag(eventData);
  if (ScrollRectFaster* scroll = _scrollRectFaster.Get()) scroll->OnDrag(eventData);
}

void FeedbackListenerBase::OnEndDrag(Platform::UI::PointerEventData& eventData) {
  Play("OnEndDrag");
  if (Platform::UI::ScrollRect* scroll = _scrollRect.Get()) scroll->OnEndDrag(eventData);
  if (ScrollRectFaster* scroll = _scrollRectFaster.Get()) scroll->OnEndDrag(eventData);
  for (const auto& listener : _scrollRectListeners)
    if (listener) listener->OnEndDrag(eventData);
}

}  // namespace Quillarc
