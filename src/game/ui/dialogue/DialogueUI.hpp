#pragma once
// The tutorial's speech box as its template lays it out: the box that slides in, the text
// holder and its label, the pulsing tap icon, the speaker's picture and shadow (the speaker of
// the line being shown), and a pointing hand that can be put over any interface element and
// bobs along its curve until it is closed, or until the game goes into matchmaking or a race's
// lobby.

#include <memory>
#include <vector>

#include "game/core/managers/IDialogueManager.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/ui/framework/UIElement.hpp"
#include "platform/engine/animation/AnimationCurve.hpp"
#include "platform/engine/math/Vector2.hpp"
#include "platform/engine/rendering/Sprite.hpp"

namespace Platform::UI {
class CanvasGroup;
class Image;
class RectTransform;
class Text;
}  // namespace Platform::UI

namespace SKV::UI {

class DialogueUI : public UIElement, public Managers::IStateManagerListener {
 public:
  using Character = Managers::IDialogueManager::Character;
  static constexpr float FadeInSpeed = 1.0f;
  static constexpr float FadeOutSpeed = 0.5f;

  // One speaker's picture and its shadow, by the dialogue's Character value.
  struct Characters {
    std::shared_ptr<Platform::Sprite> characterIcon;
    std::shared_ptr<Platform::Sprite> characterShadow;
  };

  // --- the pointing hand (editor settings) ---
  Platform::UI::Image* m_tutorialHand = nullptr;
  Platform::AnimationCurve m_handAnimationCurve;
  float m_handAnimateRate = 1.0f;  // curve cycles per second
  float m_handOffset = 2.0f;

  Platform::UI::CanvasGroup* _group = nullptr;
  Platform::UI::RectTransform* _dialogueHolder = nullptr;
  Platform::UI::Text* _dialogueText = nullptr;
  Platform::UI::Image* _tapIcon = nullptr;
  Platform::UI::RectTransform* _characterHolder = nullptr;
  // The tail of the speech box, toward the speaker.
  Platform::UI::Image* speechDirection = nullptr;
  Platform::UI::Image* characterImage = nullptr;
  Platform::UI::Image* characterImageShadow = nullptr;
  std::vector<Characters> characters;
  // The dark panel behind the box that keeps taps off the game while it shows.
  Platform::UI::CanvasGroup* _backPanel = nullptr;

  // Fades the hand in over the target (mirrored when flipped) and starts its bobbing.
  void DisplayTutorialHand(Platform::UI::RectTransform* target, bool isFlipped);
  void CloseTutorialHand();
  bool HandAnimating() const noexcept { return m_animateHand; }
  // The speaker whose picture shows; MAXCHARACTERS before any line.
  Character ShownCharacter() const noexcept { return m_shownCharacter; }

  // IStateManagerListener
  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

 private:
  void HandUpdate();
  void SpeakerUpdate();

  bool m_animateHand = false;
  float m_animateHandPercent = 0.0f;
  Platform::Vector2 m_initialHandPosition;
  bool m_isFlipped = false;
  bool m_listening = false;
  Character m_shownCharacter = Character::MAXCHARACTERS;
};

}  // namespace SKV::UI
