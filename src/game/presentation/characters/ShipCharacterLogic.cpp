/*
 * Watches one racer each frame and translates what changed into calls on its PlayerCharacter.
 * Update compares the velocity with the last frame's for impacts, then handles overtakes, the look
 * target and the body state, and last the finish. AssignCharacter builds or swaps the figure, and
 * every step that needs one looks it up again through its Ref. The rival ahead is remembered
 * between frames in m_shipAhead, which LookCandidate writes and the overtake check reads.
 */
#include "game/presentation/characters/ShipCharacterLogic.hpp"

#include <cstdio>

#include "game/core/input/ShipInput.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/NetworkedShip.hpp"
#include "game/presentation/characters/PlayerCharacter.hpp"
#include "game/net/race/ShipManager.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/core/Transform.hpp"
#include "platform/engine/math/Random.hpp"

namespace SKV {

using Platform::Vector3;
using Expressions = CharacterFaces::Expressions;

namespace {

std::string Number(float value) {
  char text[32];
  // %g prints up to six significant digits without trailing zeros, so 0.25 gives "0.25", and even
  // an exponent form fits well within 32 characters.
  std::snprintf(text, sizeof text, "%g", static_cast<double>(value));
  return text;
}

}  // namespace

std::optional<CharacterItem::CHARACTER> ShipCharacterLogic::CreatedCharacter() const {
  if (PlayerCharacter* figure = m_createdCharacter.Get()) return figure->Character;
  return std::nullopt;
}

void ShipCharacterLogic::Start() { m_networkedShip = GetComponent<NetworkedShip>(); }

Platform::GameObject* ShipCharacterLogic::AssignCharacter(CharacterItem::CHARACTER character) {
  // The same character again returns the existing object untouched, with no reset of its
  // animations.
  if (PlayerCharacter* figure = m_createdCharacter.Get(); figure && figure->Character == character)
    return m_createdObject.Get();
  // The old figure goes before the new definition is looked up, so a character without a
  // definition leaves the racer with no pilot and the result is null. The Refs are emptied at once
  // so that nothing further down picks up the old figure.
  if (Platform::GameObject* old = m_createdObject.Get()) {
    Destroy(old);
    m_createdObject.Reset();
    m_createdCharacter.Reset();
    m_characterOption.reset();
  }
  auto* cosmetics = GameManager::Get<Managers::ICosmeticManager>();
  if (auto definition = cosmetics ? cosmetics->GetItemDefinition(character) : nullptr) {
    m_characterOption = definition;
    if (definition->RaceTemplate) {
      m_createdObject = Instantiate(definition->RaceTemplate, &transform());
      if (Platform::GameObject* made = m_createdObject.Get())
        m_createdCharacter = made->GetComponentInChildren<PlayerCharacter>(true);
    }
    // A found definition counts as initialised even when it has no RaceTemplate, in which case the
    // returned object is null. The flag stays set through later swaps.
    m_initialised = true;
  }
  if (PlayerCharacter* figure = m_createdCharacter.Get()) figure->ResetAnimations();
  // Lets Finish celebrate again, so a figure swapped in after the finish line also cheers.
  m_celebrating = false;
  return m_createdObject.Get();
}

void ShipCharacterLogic::Celebrate() {
  if (PlayerCharacter* figure = m_createdCharacter.Get()) figure->Celebrate();
}

void ShipCharacterLogic::Update() {
  NetworkedShip* racer = m_networkedShip.Get();
  if (!racer) return;
  const float frame = Platform::Time::deltaTime();
  if (PlayerCharacter* figure = m_createdCharacter.Get()) {
    Impacts(*racer, *figure, frame);
    AnimationUpdate(*racer, *figure, frame);
  }
  // Runs without a figure too, so m_celebrating keeps following the level's state.
  Finish(*racer);
}

// Reads a hit from a velocity change of at least 0.1 between two frames, outside the lobby. The
// last velocity is stored on every path, including the cooldown, so a jump made during the half
// second of cooldown is not found again when it ends.
void ShipCharacterLogic::Impacts(NetworkedShip& racer, PlayerCharacter& figure, float frame) {
  const Vector3 velocity = racer.movementVelocity;
  if (m_collidecooldown > 0.0f) {
    m_collidecooldown -= frame;
  } else {
    const Vector3 jump = velocity - m_lastVelocity;
    const auto* states = GameManager::StateManager();
    if (jump.magnitude() >= 0.1f && !(states && states->InLobby())) {
      Platform::Console::Log("[Collide] " + Number(jump.magnitude()), this);
      // The figure reacts on the side that was hit, opposite to the push.
      const Vector3 push = Vector3::Normalize(jump);
      const Platform::Transform& body = racer.transform();
      const float side = Vector3::Dot(push, body.right());
      // Sideways pushes are tested first. For a push in the ship's plane, 0.25 is about 14.5
      // degrees off the forward axis: a unit push with 0.3 to the right and 0.95 forward gives
      // side 0.3 and plays the left impact. The log names the direction of the push, the animation
      // the side that was struck.
      if (side >= 0.25f) {
        Platform::Console::Log("[Collide] Right", this);
        figure.Collision(PlayerCharacter::COLLISIONS::Left);
      } else if (side <= -0.25f) {
        Platform::Console::Log("[Collide] Left", this);
        figure.Collision(PlayerCharacter::COLLISIONS::Right);
      } else if (Vector3::Dot(push, body.forward()) > 0.0f) {
        Platform::Console::Log("[Collide] Front", this);
        figure.Collision(PlayerCharacter::COLLISIONS::Back);
      } else {
        Platform::Console::Log("[Collide] Back", this);
        figure.Collision(PlayerCharacter::COLLISIONS::Front);
      }
      m_collidecooldown = 0.5f;
      figure.UpdateExpression(Expressions::IMPACT, 1.0f);
    }
  }
  m_lastVelocity = velocity;
}

// Finds the racer one place ahead and returns it if it is worth looking at: nearer than 3 units,
// and with one of the two moving toward the other.
NetworkedShip* ShipCharacterLogic::LookCandidate(NetworkedShip& racer) {
  if (!racer.LevelStarted) return nullptr;
  auto* ships = GameManager::Get<Managers::ShipManager>();
  if (!ships) return nullptr;
  NetworkedShip* ahead = nullptr;
  for (const auto& loaded : ships->LoadedShips)
    if (NetworkedShip* other = loaded.Get(); other && other != &racer && other->placement.m_place == racer.placement.m_place - 1) {
      ahead = other;
      break;
    }
  if (!ahead) return nullptr;
  // Stored before the distance and closing tests, so a pass is noticed even if the head was not
  // turned to that rival.
  m_shipAhead = ahead;
  const Vector3 own = racer.transform().position();
  const Vector3 theirs = ahead->transform().position();
  if (Vector3::Distance(own, theirs) >= 3.0f) return nullptr;
  const Vector3 toAhead = Vector3::Normalize(theirs - own);
  // Either this racer heads toward the one ahead or that one heads back toward it; 0.2 accepts
  // directions within about 78 degrees.
  const bool closing = Vector3::Dot(Vector3::Normalize(racer.movementVelocity), toAhead) > 0.2f ||
                       Vector3::Dot(Vector3::Normalize(ahead->movementVelocity), -toAhead) > 0.2f;
  return closing ? ahead : nullptr;
}

// The pass must be tested before LookCandidate runs. After moving from place 3 to 2, LookCandidate
// puts the racer in place 1 into m_shipAhead, and the racer just passed would be forgotten.
void ShipCharacterLogic::AnimationUpdate(NetworkedShip& racer, PlayerCharacter& figure, float frame) {
  // 1. A cheer, sometimes, for passing the racer that was ahead.
  if (NetworkedShip* passed = m_shipAhead.Get();
      passed && racer.placement.m_place < passed->placement.m_place && m_overtakeAnimationDelay <= 0.0f) {
    if (Platform::Random::Range(0, 3) == 0) {
      const Vector3 toPassed = passed->transform().position() - racer.transform().position();
      // A negative dot product with the ship's right means the passed racer is on the left.
      figure.Overtake(Vector3::Dot(racer.transform().right(), toPassed) < 0.0f);
      figure.UpdateExpression(Expressions::HAPPY, 2.0f);
    }
    // Set whether or not the cheer was drawn, so one pass gets one draw, and at least three
    // seconds lie between draws.
    m_overtakeAnimationDelay = 3.0f;
    m_shipAhead.Reset();
  }
  if (m_overtakeAnimationDelay > 0.0f) m_overtakeAnimationDelay -= frame;

  // 2-3. The head holds a rival for a second after it stops being the one to look at.
  NetworkedShip* candidate = LookCandidate(racer);
  // The same rival keeps the delay at 0. A different one, or none, has to wait until the delay
  // reaches 1 second while an old rival is held; with no old rival the candidate is taken at once.
  // A brief change of places therefore does not jerk the head.
  if (candidate && candidate == m_closestShip.Get()) {
    m_changeDelay = 0.0f;
  } else if (m_closestShip && m_changeDelay < 1.0f) {
    m_changeDelay += frame;
  } else {
    m_closestShip = candidate;
    figure.SetLookTarget(candidate ? &candidate->transform() : nullptr);
  }

  // 4. The body.
  const ShipInput* input = racer.input.Get();
  // Left wins when both directions are held, and a racer without input steers straight.
  const float steering = input && input->Left() ? -1.0f : (input && input->Right() ? 1.0f : 0.0f);
  figure.UpdateSteering(steering, racer.movementVelocity.magnitude());
  // The slow zone is passed on before the boost, so it still sees last frame's boost flag. If both
  // start in one frame, the angry face is set first and the happy one replaces it.
  figure.InSlowZone(racer.InSlowZone);
  figure.InChargeZone(racer.InChargeZone);
  figure.InCutoutZone(racer.InCutoutZone);
  figure.IsBoosting(racer.IsBoostActive_Offline);
}

void ShipCharacterLogic::Finish(NetworkedShip& racer) {
  const bool finished = racer.LevelIsFinished && !racer.DNF();
  if (finished && !m_celebrating) {
    m_celebrating = true;
    Celebrate();
    if (PlayerCharacter* figure = m_createdCharacter.Get()) figure->UpdateExpression(Expressions::HAPPY, 0.0f);
  } else if (!racer.LevelIsFinished && m_celebrating) {
    m_celebrating = false;
    if (PlayerCharacter* figure = m_createdCharacter.Get()) figure->ResetAnimations();
  }
}

}  // namespace SKV
