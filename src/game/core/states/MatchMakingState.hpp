#pragma once
// The wait while the networked race finds a session: entering it unloads the last level,
// plays the lobby music, asks for the bots' gamer tags and starts the network manager's lobby
// join (the screens' side shows the loading screen); staying in it longer than the manager's
// time-out leaves through the race manager, once, with JoinGameTimeout.

#include "game/core/root/EManagers.hpp"
#include "game/core/root/GameManager.hpp"
#include "game/core/states/MainState.hpp"
#include "game/core/managers/INetworkManager.hpp"
#include "game/core/managers/IAudioManager.hpp"
#include "game/core/managers/ICameraManager.hpp"
#include "game/core/managers/ILevelManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/states/HubState.hpp"
#include "game/core/states/race/ReadyState.hpp"
#include "platform/engine/core/Time.hpp"
#include "platform/engine/math/Color.hpp"
#include "platform/engine/rendering/Camera.hpp"

namespace SKV::States {

class MatchMakingState : public MainState<ENone> {
 public:
  // The sky behind the loading screen while a session is found.
  static constexpr Platform::Color kBackgroundColour{0.2235f, 0.3686f, 0.6862f, 1.0f};

  explicit MatchMakingState(StateMachine<SKV::MainState>& parentStateMachine) : MainState(parentStateMachine) {}

  void Initialise(const StateConfig& config) override { _config = config.MatchMakingConfig(); }

  void Enter(EnumValue previousState) override {
    MainState::Enter(previousState);
    HideFirstTimeFlowPopup();
    m_timedOut = false;
    if (auto* levels = GameManager::Get<Managers::ILevelManager>())
      levels->UnloadCurrentLevel();
    if (auto* audio = GameManager::Get<Managers::IAudioManager>())
      audio->PlayMusic("music_Skvgame_lobby");
    ReadyState::RequestBotGamerTags();
    if (const auto* cameras = GameManager::Get<Managers::ICameraManager>())
      if (Platform::Camera* main = cameras->GetMainCamera()) main->SetBackgroundColor(kBackgroundColour);
    m_timer = 0.0f;
    if (auto* network = GameManager::Get<Managers::INetworkManager>())
      network->ConnectToPhotonLobby();
  }

  float TimeInState() const noexcept { return m_timer; }
  bool TimedOut() const noexcept { return m_timedOut; }

  void Update() override {
    MainState::Update();
    auto* network = GameManager::Get<Managers::INetworkManager>();
    if (!network || m_timedOut) return;
    m_timer += Platform::Time::deltaTime();
    if (m_timer < network->TimeoutTime()) return;
    m_timedOut = true;
    if (auto* race = GameManager::Get<Managers::IRaceManager>())
      race->Timeout(Managers::TimeoutReason::JoinGameTimeout);
  }

 private:
  MatchMakingConfig _config;
  float m_timer = 0.0f;
  bool m_timedOut = false;
};

}  // namespace SKV::States
