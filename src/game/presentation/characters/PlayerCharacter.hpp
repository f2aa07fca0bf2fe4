#pragma once
// The small animated pilot on a racer's ship: it turns its head toward a rival, leans with
// steering and speed, reacts to zones, boosts and hits, and pulls faces from its face atlas.
// The logic on the racer (ShipCharacterLogic) feeds it every frame; the figure poses itself
// after all frame updates.

#include <memory>
#include <vector>

#include "game/core/player/CosmeticItems.hpp"
#include "game/presentation/characters/CharacterFaces.hpp"
#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Quaternion.hpp"
#include "platform/engine/rendering/Material.hpp"
#include "platform/engine/rendering/Renderer.hpp"

namespace SKV {

class PlayerCharacter : public Platform::Behaviour {
 public:
  AERORIG_NESTED_ENUM(ANIMATIONS, int, (Default, 0), (Look_Left, 1), (Look_Right, 2), (Impact, 3), (Boost, 4),
                      (Celebrate, 5));
  AERORIG_NESTED_ENUM(COLLISIONS, int, (Front, 0), (Back, 1), (Left, 2), (Right, 3));
  AERORIG_NESTED_ENUM(CHARACTER_SCALE, int, (Small, 0), (Medium, 1), (Large, 2));

  // The smallest dot product between the figure's forward and the way to a look target that
  // still lets it look.
  static constexpr float maxNeckTurn = 0.2f;
  static constexpr float neckTurnSpeed = 3.0f;

  void PlayAnimation(ANIMATIONS animation);
  void Overtake(bool left);
  void UpdateSteering(float steering, float velocity);
  void SetLookTarget(Platform::Transform* target) { m_lookTarget = target; }
  Platform::Transform* LookTarget() const { return m_lookTarget.Get(); }
  void InCutoutZone(bool inside);
  void InChargeZone(bool inside) { m_incharge = inside; }
  void InSlowZone(bool inside);
  void IsBoosting(bool boosting);
  // Holds the expression for `duration` seconds (0: until another replaces it).
  void UpdateExpression(CharacterFaces::Expressions expression, float duration);
  void Celebrate();
  void ResetAnimations();
  void Collision(COLLISIONS side);

  // From the editor.
  Platform::Ref<Platform::Animator> m_animationController;
  Platform::Ref<Platform::Transform> m_neckBone;
  Platform::Ref<Platform::Renderer> mesh;
  CHARACTER_SCALE m_characterScale = CHARACTER_SCALE::Medium;
  CharacterItem::CHARACTER Character = CharacterItem::CHARACTER::PELLOW;
  bool m_hasFaceAnimations = true;

  // Head.
  Platform::Ref<Platform::Transform> m_lookTarget;
  Platform::Quaternion m_localRotation;
  float m_neckstrength = 0.0f;

  // Lean.
  float m_steering = 0.0f;
  float m_velocity = 0.0f;
  float m_leanStrength = 0.0f;
  float m_leanVertical = 0.0f;
  float m_leanRate = 5.0f;
  float m_leanHorizontal = 0.0f;

  bool m_incutout = false;
  bool m_inslow = false;
  bool m_incharge = false;
  bool m_boosting = false;

  // Face.
  std::shared_ptr<Platform::Material> m_faceMaterial;
  std::vector<std::shared_ptr<Platform::Material>> m_materials;
  CharacterFaces::Expressions m_expression = CharacterFaces::Expressions::NORMAL;
  float m_expressionTimer = 0.0f;

 protected:
  void Start() override;
  void LateUpdate() override;

 private:
  void Trigger(const char* name);
  void TurnHead(float frame);
  void Lean(float frame);
};

}  // namespace SKV
