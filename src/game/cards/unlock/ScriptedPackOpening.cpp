/*
 * Plays a whole pack opening with a simulated finger, one step of a phase machine per Update. Each
 * phase polls the sequence's state or its cards, then sends a touch or invokes a button's click,
 * so the swipe and the taps go through the sequence's own input. m_frame is zeroed only when the
 * swipe starts and counts on through the later phases, while m_card is the card being handled. The
 * run finishes only once the sequence is gone in one of the last two phases.
 */
#include "game/cards/unlock/ScriptedPackOpening.hpp"

#include "platform/engine/input/InputDevices.hpp"

namespace CardCollection {

// False means there is no view to project with or the point lies behind the camera. In the second
// case point has already been written, so callers must go by the result.
bool ScriptedPackOpening::ScreenPoint(const Platform::Transform& at, Platform::Vector2& point) const {
  CardsUI_UnlockAnimation* sequence = m_panel ? m_panel->Sequence() : nullptr;
  if (!sequence || !sequence->SceneParts().renderCamera) return false;
  const Platform::Vector3 screen = sequence->SceneParts().renderCamera->WorldToScreenPoint(at.position());
  point = {screen.x, screen.y};
  return screen.z > 0.0f;
}

void ScriptedPackOpening::Update() {
  if (m_finished) return;
  // A panel that is a screen of its own goes with the run it ends.
  CardsUI_UnlockAnimation* sequence = m_panel ? m_panel->Sequence() : nullptr;
  using State = CardsUI_UnlockAnimation::State;
  // A tap lasts one frame: the finger lifts in the frame after it went down.
  if (m_touching && m_phase != Phase::Swiping) {
    Platform::Touchscreen::EndTouch(kTouchId);
    m_touching = false;
    return;
  }
  // Inside the services layer the sequence closes its panel itself, so it can vanish while the
  // deck is still awaited; that counts as the end too. In earlier phases a missing sequence only
  // means waiting.
  if (!sequence) {
    if (m_phase == Phase::Leave || m_phase == Phase::WaitForDeck) {
      m_finished = true;
      Step("end");
    }
    return;
  }
  const auto& cards = sequence->SpawnedCards();
  ItemInspector* inspector = sequence->SceneParts().itemInspector;
  switch (m_phase) {
    case Phase::WaitForPack:
      if (sequence->OpeningState() != State::WaitToOpen) return;
      Step("pack");
      if (!ScreenPoint(sequence->SceneParts().leftCollider->transform(), m_from) ||
          !ScreenPoint(sequence->SceneParts().rightCollider->transform(), m_to))
        return;
      Platform::Touchscreen::BeginTouch(kTouchId, m_from);
      m_frame = 0;
      m_phase = Phase::Swiping;
      return;
    case Phase::Swiping:
      // Calls 1 to 12 move the finger: call 6 gives t = 0.5, halfway between the side targets, and
      // call 12 reaches the far one. Call 13 lifts it.
      if (++m_frame <= kSwipeFrames) {
        const float t = static_cast<float>(m_frame) / kSwipeFrames;
        Platform::Touchscreen::MoveTouch(kTouchId, m_from + (m_to - m_from) * t);
        if (m_frame == kSwipeFrames / 2) Step("cut");
        return;
      }
      Platform::Touchscreen::EndTouch(kTouchId);
      m_phase = Phase::WaitForLayout;
      return;
    case Phase::WaitForLayout:
      if (sequence->OpeningState() != State::TurningCards) return;
      // The swipe leaves m_frame at 13, so the 29th call in this state brings it to 42 and goes
      // on.
      if (++m_frame < kSwipeFrames + 30) return;  // the cards settle into their layout
      Step("spread");
      m_card = 0;
      m_phase = Phase::Tapping;
      return;
    case Phase::Tapping: {
      if (m_card >= static_cast<int>(cards.size())) {
        m_phase = Phase::Collect;
        return;
      }
      Platform::Vector2 at;
      // A card that is gone or cannot be projected is skipped, so it cannot hold up the run.
      if (!cards[static_cast<std::size_t>(m_card)] || !ScreenPoint(cards[static_cast<std::size_t>(m_card)]->transform(), at)) {
        ++m_card;
        return;
      }
      Platform::Touchscreen::BeginTouch(kTouchId, at);
      m_touching = true;
      m_phase = Phase::WaitForTurn;
      return;
    }
    case Phase::WaitForTurn: {
      CardsUI_3DCard* card = cards[static_cast<std::size_t>(m_card)].Get();
      if (!card) return;
      if (!card->IsRevealed()) {
        // The count is not restarted, so the wait runs to the next multiple of 30: entered at 42,
        // it retries the same card at 60.
        if (++m_frame % 30 == 0) m_phase = Phase::Tapping;  // the tap missed; again
        return;
      }
      if (inspector && inspector->IsFlipping()) return;
      if (++m_frame % 40 != 0) return;  // the turned card rests under the player's eyes a moment
      Step("face up " + std::to_string(m_card + 1));
      Platform::Vector2 at;
      if (!ScreenPoint(card->transform(), at)) return;
      Platform::Touchscreen::BeginTouch(kTouchId, at);
      m_touching = true;
      m_phase = Phase::Returning;
      return;
    }
    case Phase::Returning:
      if (++m_frame % 30 != 0) return;
      if (sequence->SelectedCardIndex() >= 0) {
        m_phase = Phase::WaitForTurn;  // the tap missed the turned card; again
        return;
      }
      ++m_card;
      m_phase = Phase::Tapping;
      return;
    case Phase::Collect:
      if (auto* collect = m_panel->CollectCardsButton(); collect && collect->gameObject().activeSelf()) {
        collect->onClick().Invoke();
        m_phase = Phase::WaitForDeck;
      }
      return;
    case Phase::WaitForDeck:
      if (sequence->OpeningState() != State::Ending) return;
      Step("deck");
      m_phase = Phase::Leave;
      return;
    case Phase::Leave:
      // The phase does not change here; the click repeats on each Update until the sequence is
      // gone.
      if (auto* collection = m_panel->GoToCollectionButton();
          m_toCollection && collection && collection->gameObject().activeSelf())
        collection->onClick().Invoke();
      else if (auto* back = m_panel->BackButton(); back && back->gameObject().activeSelf())
        back->onClick().Invoke();
      return;
  }
}

}  // namespace CardCollection
