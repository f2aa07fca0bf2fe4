#pragma once
// The pilot figure of the garage and menu displays: its hands held on the ship's controls by
// the arm solver, its face blinking and glancing at random, fading in when made, and a select
// animation that lets go of the controls and takes them back once it has played.

#include <memory>
#include <vector>

#include "game/core/player/CosmeticItems.hpp"
#include "game/presentation/characters/CharacterFaces.hpp"
#include "game/presentation/characters/PlayerCharacter.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Routine.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Renderer.hpp"

namespace SKV {

class MenuCharacter : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(SelectAnimations, int, (None, 0), (Strong, 1), (Finger_Guns, 2), (Jig, 3), (Flying, 4),
                      (Hype, 5), (Cool, 6), (Washing, 7), (Point, 8), (Clap, 9), (ThumbsUp, 10));

  static constexpr float AlphaFadeRate = 5.0f;
  static constexpr const char* AlphaPropertyName = "_Alpha";

  void AssignIK(Platform::Transform* leftTarget, Platform::Transform* rightTarget);
  // Locked: the body shows the locked-item material twice; unlocked: its own copies again.
  void SetLocked(bool locked);
  void PlaySelectAnimation();
  bool PlayingSelectAnimation() const { return m_playingSelectAnimation; }

  float rotation = 45.0f;
  Platform::Ref<Platform::Animator> m_animationController;
  Platform::Ref<Platform::Renderer> mesh;
  SelectAnimations m_revealAnimation = SelectAnimations::Finger_Guns;
  bool m_faceAnimations = true;
  float m_rightHandIK = 1.0f;
  float m_leftHandIK = 1.0f;
  Platform::Ref<Platform::Transform> m_leftHandTarget, m_rightHandTarget;
  Platform::Ref<Platform::Transform> m_leftShoulder, m_leftElbow, m_leftHand, m_leftElbowTarget;
  Platform::Ref<Platform::Transform> m_rightShoulder, m_rightElbow, m_rightHand, m_rightElbowTarget;
  PlayerCharacter::CHARACTER_SCALE m_characterScale = PlayerCharacter::CHARACTER_SCALE::Medium;
  CharacterItem::CHARACTER Character = CharacterItem::CHARACTER::PELLOW;
  std::shared_ptr<Platform::Material> m_faceMaterial;
  CharacterFaces::Expressions m_expression = CharacterFaces::Expressions::NORMAL;
  float m_expressionChangeCountdown = 3.0f;
  std::vector<std::shared_ptr<Platform::Material>> m_materials;
  float _alpha = 0.0f;

  // The expressions that may follow one, and how long each is held (a NORMAL face holds for a
  // random 2..3 s).
  static std::vector<CharacterFaces::Expressions> NextExpressions(CharacterFaces::Expressions current);
  static float HoldTime(CharacterFaces::Expressions expression);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  void Face(float frame);
  Platform::Routine RestoreArms();

  bool m_playingSelectAnimation = false;
};

}  // namespace SKV
