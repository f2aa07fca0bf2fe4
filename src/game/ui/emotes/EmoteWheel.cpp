/*
 * Runs the wheel as a small state machine: a press opens it, the joystick's deflection moves it
 * between Selecting and Exitting, and a release closes it. While it is not closed, each update
 * turns the arrow to the pointer, finds the slot nearest to that direction and, when selecting,
 * highlights it. Sending looks up the highlighted slot's emote and raises OnUseEmote, whose
 * listener from Start uses it. Sending has to come before closing, because closing clears the
 * highlight.
 */
#include "game/ui/emotes/EmoteWheel.hpp"

#include <cmath>

#include "game/core/managers/IEmoteManager.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/presentation/emotes/UseEmote.hpp"
#include "game/ui/emotes/EmoteJoystick.hpp"
#include "game/ui/emotes/EmoteWheelSlot.hpp"
#include "game/ui/emotes/EmoteUI.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/input/InputDevices.hpp"
#include "platform/engine/math/Mathf.hpp"
#include "platform/engine/tween/TweenShortcuts.hpp"
#include "platform/engine/ui/RectTransformUtility.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

using Platform::Vector2;
using Platform::Vector3;
using Platform::Tweening::Ease;

namespace {
Managers::IEmoteManager* Emotes() {
  return GameManager::Get<Managers::IEmoteManager>();
}

void Show(Platform::UI::Image* image, bool shown) {
  if (image) image->gameObject().SetActive(shown);
}

// The first finger down, else the mouse.
Vector2 PointerPosition() {
  if (const Platform::Touchscreen* touch = Platform::Touchscreen::current(); touch && touch->touchCount() > 0)
    return touch->touches().begin()->second;
  const Platform::Mouse* mouse = Platform::Mouse::current();
  return mouse ? mouse->position() : Vector2::zero;
}
}  // namespace

void EmoteWheel::Start() {
  RefreshEmoteWheel();
  m_emoteRects.clear();
  // The rectangles are copied once, so the options must be in place by now; a slot added later
  // would not be considered by FindClosestSlot.
  for (const EmoteOption& option : m_emoteOptions) m_emoteRects.push_back(option.rect);
  m_useEmoteHandle = OnUseEmote.Add([](EmoteItem::EMOTE emote) { UseEmote::UseEmoteInState(emote); });
}

void EmoteWheel::OnDestroy() { OnUseEmote.Remove(m_useEmoteHandle); }

void EmoteWheel::RefreshEmoteWheel() {
  const Managers::IEmoteManager* emotes = Emotes();
  if (!emotes) return;
  const auto chosen = emotes->ChosenEmotes();
  // Stops at the shorter list: with four choices and six slots, slots 4 and 5 keep what they had.
  for (std::size_t i = 0; i < chosen.size() && i < m_emoteOptions.size(); ++i) {
    EmoteOption& option = m_emoteOptions[i];
    const auto& definition = chosen[i];
    if (!definition) {
      Show(option.image.Get(), false);
      Show(option.emoteHolderImage.Get(), false);
      // The arrow can still point at an empty slot, but None keeps it from being lit or sent.
      option.emote = EmoteItem::EMOTE::None;
      continue;
    }
    option.emote = definition->type;
    if (Platform::UI::Image* image = option.image.Get()) {
      image->SetSprite(definition->render);
      Show(image, true);
      Show(option.emoteHolderImage.Get(), true);
    }
  }
}

void EmoteWheel::SetState(EmoteWheelState next) {
  m_previousState = state;
  state = next;
}

void EmoteWheel::OpenEmotes() {
  ClearHighlight();
  if (Platform::UI::RectTransform* arrow = m_arrowRect.Get())
    arrow->transform().SetLocalRotation(Platform::Quaternion::identity);
  // Starts each opening afresh, so that EnterExitting shows its exit look again after an earlier
  // press sent an emote.
  m_hasPlayedEmote = false;
  SetState(EmoteWheelState::Open);
  Fade(1.0f, true);
}

void EmoteWheel::CloseEmoteWheel() {
  Fade(0.0f, false);
  SetState(EmoteWheelState::Closed);
  ClearHighlight();
}

void EmoteWheel::SendEmote() {
  Platform::UI::RectTransform* slot = m_closestEmote.Get();
  for (const EmoteOption& option : m_emoteOptions) {
    // With no slot highlighted, or an empty one, no option gets past this test and the event is
    // not raised.
    if (!slot || option.rect.Get() != slot || option.emote == EmoteItem::EMOTE::None) continue;
    OnUseEmote.Invoke(option.emote);
    m_hasPlayedEmote = true;
    break;
  }
  ClearHighlight();
}

void EmoteWheel::Update() {
  // Open lasts only until the next update. A fresh press has zero deflection and goes to Exitting;
  // with MinDelta at 0.25 the stick must then pass half its range, as 0.5 squared is 0.25, to
  // reach Selecting. The state checks below run each Enter method once per crossing instead of
  // restarting its tweens every frame.
  if (state == EmoteWheelState::Closed) return;
  // 1. Far enough out the finger selects; near the centre it means leaving.
  if (SquaredDeflection() > (_emoteUI && _emoteUI->joystick ? _emoteUI->joystick->MinDelta : 0.25f)) {
    if (state != EmoteWheelState::Selecting) EnterSelecting();
  } else if (state != EmoteWheelState::Exitting) {
    EnterExitting();
  }
  // 2. The arrow follows the finger and the slot it points at lights up.
  PointArrow();
  Platform::UI::RectTransform* slot = FindClosestSlot();
  // While exiting, the arrow still turns but nothing lights up. Skipping the current slot keeps
  // the highlight's scale tween from restarting every frame.
  if (slot && state != EmoteWheelState::Exitting && slot != m_closestEmote.Get()) HighlightSlot(slot);
}

float EmoteWheel::SquaredDeflection() const {
  const EmoteJoystick* stick = _emoteUI ? _emoteUI->joystick.Get() : nullptr;
  return stick ? stick->SquaredDeflection() : 0.0f;
}

void EmoteWheel::EnterSelecting() {
  SetState(EmoteWheelState::Selecting);
  // Reverses the exit look: the picture goes back from 1.5 to 1 and the arrow becomes visible
  // again.
  if (Platform::UI::Image* exit = m_exitImage.Get()) {
    exit->SetSprite(m_nonHighlightedExit);
    Platform::Tweening::DOScale(exit->transform(), StartingScale, ScaleDuration).SetEase(Ease::OutBack);
  }
  if (Platform::UI::CanvasGroup* arrow = m_arrowImage.Get()) Platform::Tweening::DOFade(*arrow, 1.0f, FadeSpeed);
}

void EmoteWheel::EnterExitting() {
  SetState(EmoteWheelState::Exitting);
  // Once an emote has been sent, only the state changes here; the exit picture, the arrow and the
  // highlight are left alone.
  if (m_hasPlayedEmote) return;
  if (Platform::UI::Image* exit = m_exitImage.Get()) {
    exit->SetSprite(m_highlightedExit);
    Platform::Tweening::DOScale(exit->transform(), IncreasedScale, ScaleDuration).SetEase(Ease::OutBack);
  }
  if (Platform::UI::CanvasGroup* arrow = m_arrowImage.Get()) Platform::Tweening::DOFade(*arrow, 0.0f, FadeSpeed);
  ClearHighlight();
}

void EmoteWheel::PointArrow() {
  Platform::UI::RectTransform* arrow = m_arrowRect.Get();
  const Platform::UI::RectTransform* area = m_emoteButtonRect.Get();
  if (!arrow || !area) return;
  Vector2 local;
  // If the pointer cannot be mapped onto the wheel's plane, the arrow keeps its last rotation.
  if (!Platform::UI::RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, PointerPosition(), nullptr, local))
    return;
  const Vector3 from = arrow->transform().localPosition();
  const float angle = std::atan2(local.y - from.y, local.x - from.x) * Platform::Mathf::Rad2Deg;
  // A finger straight above gives 90 + 90 = 180 degrees, so the arrow's up axis points down; a
  // finger to the right gives 0 + 90 = 90, and the axis points left.
  arrow->transform().SetLocalEulerAngles(Vector3(0.0f, 0.0f, angle + 90.0f));
}

// The arrow's up axis points away from the finger, so the slot lying in the finger's
// direction is the one with the largest score of minus the dot product.
Platform::UI::RectTransform* EmoteWheel::FindClosestSlot() const {
  const Platform::UI::RectTransform* arrow = m_arrowRect.Get();
  if (!arrow) return nullptr;
  const Vector3 origin = arrow->transform().position();
  const Vector3 up = arrow->transform().up();
  Platform::UI::RectTransform* best = nullptr;
  float bestScore = -1.0f;
  for (const auto& ref : m_emoteRects) {
    Platform::UI::RectTransform* slot = ref.Get();
    if (!slot) continue;
    // Normalizing leaves only the angle to count, not the distance. A slot exactly toward the
    // finger scores 1, one 60 degrees off scores 0.5 and the opposite one -1. On a tie the earlier
    // slot stays.
    const float score = -Vector3::Dot((slot->transform().position() - origin).normalized(), up);
    if (score > bestScore) {
      bestScore = score;
      best = slot;
    }
  }
  return best;
}

void EmoteWheel::HighlightSlot(Platform::UI::RectTransform* slot) {
  ClearHighlight();
  // Remembered even when the slot turns out to be empty, so Update treats it as current and does
  // not come back here each frame.
  m_closestEmote = slot;
  for (const EmoteOption& option : m_emoteOptions) {
    if (option.rect.Get() != slot) continue;
    if (option.emote == EmoteItem::EMOTE::None) return;
    break;
  }
  EmoteRadialPiece* piece = slot->gameObject().GetComponent<EmoteRadialPiece>();
  if (!piece) return;
  piece->Highlight();
  m_closestEmoteImage = piece;
}

// With nothing highlighted this has no visible effect, so opening, closing and sending can all
// call it without checking first.
void EmoteWheel::ClearHighlight() {
  if (EmoteRadialPiece* piece = m_closestEmoteImage.Get()) piece->ClearHighlight();
  m_closestEmoteImage.Reset();
  m_closestEmote.Reset();
}

void EmoteWheel::Fade(float alpha, bool takesInput) {
  Platform::UI::CanvasGroup* group = m_canvasGroup.Get();
  if (!group) return;
  // Input switches at once while the alpha takes the length of the tween, so a closing wheel stops
  // taking presses while it is still partly visible.
  group->SetInteractable(takesInput);
  group->SetBlocksRaycasts(takesInput);
  Platform::Tweening::DOFade(*group, alpha, FadeSpeed);
}

}  // namespace SKV::UI
