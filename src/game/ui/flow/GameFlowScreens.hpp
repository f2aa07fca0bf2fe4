#pragma once
// Puts each game-flow state's screens up and takes them down as the flow moves: it sits on
// the interface's canvas, hears every change of the game flow, and drives the screens of the
// state that is current every frame, after the states' own update.
//
// Changes are followed by the state the flow is in once a change is told, not by the told
// pair: a state's Enter may move the flow on before its own change is told.

#include <map>
#include <memory>

#include "game/core/root/ManagerRef.hpp"
#include "game/core/util/EnumValue.hpp"
#include "game/core/states/GameFlowStates.hpp"
#include "game/core/states/IStateManagerListener.hpp"
#include "game/ui/flow/EmoteUIScreens.hpp"
#include "game/ui/flow/StateScreens.hpp"
#include "platform/engine/core/Behaviour.hpp"

namespace SKV::Managers {
class StateManager;
}

namespace SKV::UI {

class GameFlowScreens : public Platform::Behaviour, public Managers::IStateManagerListener {
 public:
  // The screens of a race state, or null.
  StateScreens* ScreensOf(EGameplayState state) const;
  // The screens of a menus state, or null.
  StateScreens* ScreensOf(EMenusState state) const;
  template <typename T>
  T* Screens(EMenusState state) const {
    return dynamic_cast<T*>(ScreensOf(state));
  }
  StateScreens* MatchMakingScreens() const noexcept { return m_matchMakingScreens.get(); }
  EmoteUI* Emotes() const noexcept { return m_emotes.Element(); }
  template <typename T>
  T* Screens(EGameplayState state) const {
    return dynamic_cast<T*>(ScreensOf(state));
  }

  void OnStateChanged(EnumValue oldState, EnumValue newState) override;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void Follow();

  StateScreens* ScreensOf(const EnumValue& state) const;

  std::map<EGameplayState, std::unique_ptr<StateScreens>> m_screens;
  std::map<EMenusState, std::unique_ptr<StateScreens>> m_menuScreens;
  std::unique_ptr<StateScreens> m_matchMakingScreens;
  EmoteUIScreens m_emotes;  // for the whole of the race
  ManagerRef<Managers::StateManager> m_states;
  EnumValue m_current;
};

}  // namespace SKV::UI
