#pragma once
// SetActiveUICallback: showing and hiding its own object, as targets for editor events.

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/GameObject.hpp"

class SetActiveUICallback : public Platform::Behaviour {
 public:
  void SetActive() { gameObject().SetActive(true); }
  void SetInactive() { gameObject().SetActive(false); }
};
