#pragma once
// The full hub card, which hands itself to the card controller when it starts.

#include "platform/engine/core/Behaviour.hpp"

namespace Quillarc::UI::SeasonPass {

class SeasonPassCardFullUI final : public Platform::Behaviour {
 protected:
  void Start() override;
  void OnEnable() override;
};

}  // namespace Quillarc::UI::SeasonPass
