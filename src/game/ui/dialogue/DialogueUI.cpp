/*
 * Animates the tutorial hand and keeps the speaker's picture in step with the current line.
 * DisplayTutorialHand stores a resting point and starts the bobbing that HandUpdate computes each
 * frame, until CloseTutorialHand or a state change stops it. The speaker is polled from
 * DialogueManager, so nothing has to announce a new line.
 */
#include "game/ui/dialogue/DialogueUI.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/ui/dialogue/DialogueManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/tween/Tween.hpp"
#include "platform/engine/ui/Image.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/UITweenShortcuts.hpp"

namespace SKV::UI {

void DialogueUI::OnEnable() {
  if (Managers::StateManager* states = GameManager::StateManager()) {
    states->AddListener(this);
    m_listening = true;
  }
}

void DialogueUI::OnDisable() {
  // Removes the listener only if OnEnable added it; there may have been no state manager then.
  if (!m_listening) return;
  m_listening = false;
  if (Managers::StateManager* states = GameManager::StateManager()) states->RemoveListener(this);
}

void DialogueUI::DisplayTutorialHand(Platform::UI::RectTransform* target, bool isFlipped) {
  Platform::UI::Image* hand = m_tutorialHand;
  if (!hand) return;
  // Ends a fade still running from an earlier show or close, which would otherwise compete with
  // the new one.
  Platform::Tweening::Tween::Kill(hand);
  Platform::Tweening::DOFade(*hand, 1.0f, FadeInSpeed);
  // Without a target the hand keeps bobbing around the last stored point.
  if (target) {
    const Platform::Vector3 at = target->transform().position();
    m_initialHandPosition = {at.x, at.y};
    hand->transform().SetPosition({at.x, at.y, 0.0f});
  }
  m_animateHand = true;
  Platform::Vector3 scale = hand->transform().localScale();
  scale.x = isFlipped ? -1.0f : 1.0f;
  hand->transform().SetLocalScale(scale);
  m_isFlipped = isFlipped;
}

void DialogueUI::CloseTutorialHand() {
  if (Platform::UI::Image* hand = m_tutorialHand) {
    Platform::Tweening::Tween::Kill(hand);
    Platform::Tweening::DOFade(*hand, 0.0f, FadeOutSpeed);
  }
  m_animateHand = false;
}

// A race's lobby or matchmaking takes the hand away: what it pointed at is gone.
void DialogueUI::OnStateChanged(EnumValue, EnumValue) {
  const Managers::StateManager* states = GameManager::StateManager();
  if (!states || !m_animateHand) return;
  if (states->InMatchmaking() || states->InNotStartedState()) CloseTutorialHand();
}

void DialogueUI::Update() {
  HandUpdate();
  SpeakerUpdate();
}

void DialogueUI::HandUpdate() {
  if (!m_animateHand || !m_tutorialHand) return;
  m_animateHandPercent += Platform::Time::deltaTime() * m_handAnimateRate;
  // Subtracting 1 keeps the overshoot, so 1.02 continues at 0.02 and the rhythm stays even.
  if (m_animateHandPercent > 1.0f) m_animateHandPercent -= 1.0f;
  const float c = m_handAnimationCurve.Evaluate(m_animateHandPercent) * m_handOffset;
  // The hand moves diagonally: a curve value of 0.5 with offset 2 shifts it 1 up and 1 to the
  // left, or to the right when flipped.
  const float x = m_isFlipped ? m_initialHandPosition.x + c : m_initialHandPosition.x - c;
  m_tutorialHand->transform().SetPosition({x, m_initialHandPosition.y + c, 0.0f});
}

// The picture follows the speaker of the line being shown.
void DialogueUI::SpeakerUpdate() {
  const auto* dialogues = GameManager::Get<Managers::DialogueManager>();
  const Managers::IDialogueManager::Dialogue* line = dialogues ? dialogues->CurrentDialogue() : nullptr;
  if (!line || line->dialogueCharacter == m_shownCharacter) return;
  const auto index = static_cast<std::size_t>(line->dialogueCharacter);
  // A speaker without an entry keeps the previous picture.
  if (index >= characters.size()) return;
  m_shownCharacter = line->dialogueCharacter;
  if (characterImage) characterImage->SetSprite(characters[index].characterIcon);
  if (characterImageShadow) characterImageShadow->SetSprite(characters[index].characterShadow);
}

}  // namespace SKV::UI
