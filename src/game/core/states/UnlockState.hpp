#pragma once
// The reveal of an item the forge unlocked: the back key is off while it plays, and the
// screens' side shows the item once the cover has cleared. With nothing waiting to be
// revealed it goes straight on to the garage.

#include <optional>
#include <string>

#include "game/core/states/MenusSubState.hpp"

namespace SKV::States {

class UnlockState : public MenusSubState<ENone> {
 public:
  explicit UnlockState(StateMachine<EMenusState>& parentStateMachine) : MenusSubState(parentStateMachine) {}

  void Initialise(const MenusConfig& config) override { _config = config.UnlockConfig; }
  void Enter(EnumValue previousState) override;
  // A reveal left before it ends (a link, a sign-out) gives the back key back all the same.
  void Exit(EnumValue nextState) override;

  // The item being revealed (its services id, decoded), or none.
  const std::optional<std::string>& UnlockedItemId() const noexcept { return m_itemId; }
  const UnlockConfig& Config() const noexcept { return _config; }
  // The reveal is over: the back key works again.
  void RevealFinished();

 protected:
  UnlockConfig _config;

 private:
  // Switches the back key off once per visit, and on again only for a switch-off it holds:
  // the interface counts them, so one left over would keep the key off for good.
  void SetBackKeyHeld(bool held);

  std::optional<std::string> m_itemId;
  bool m_holdsBackKey = false;
};

}  // namespace SKV::States
