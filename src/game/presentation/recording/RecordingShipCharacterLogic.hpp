#pragma once
// Stands in for a racer's pilot logic until the race presentation lands: a pilot is a bare
// object named after its character, made under the logic's own object.

#include <optional>
#include <string>

#include "game/presentation/IShipCharacterLogic.hpp"
#include "game/presentation/recording/PresentationCallLog.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/core/Ref.hpp"

namespace SKV {

class RecordingShipCharacterLogic final : public Platform::Behaviour, public IShipCharacterLogic {
 public:
  Platform::GameObject* Pilot() const override { return m_pilot.Get(); }
  std::optional<CharacterItem::CHARACTER> CreatedCharacter() const override {
    if (!m_pilot) return std::nullopt;
    return m_character;
  }
  bool Initialised() const override { return m_initialised; }
  // Numbers: the character.
  Platform::GameObject* AssignCharacter(CharacterItem::CHARACTER character) override {
    calls.Record("AssignCharacter", {static_cast<float>(character)});
    if (m_pilot && m_character == character) return m_pilot.Get();
    if (Platform::GameObject* old = m_pilot.Get()) Destroy(old);
    m_pilot.Reset();
    m_pilot = &Platform::GameObject::Create("Pilot " + Platform::EnumName(character), transform());
    m_character = character;
    m_initialised = true;
    return m_pilot.Get();
  }

  PresentationCallLog calls;

 private:
  Platform::Ref<Platform::GameObject> m_pilot;
  CharacterItem::CHARACTER m_character = CharacterItem::CHARACTER::PELLOW;
  bool m_initialised = false;
};

}  // namespace SKV
