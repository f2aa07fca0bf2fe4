#pragma once
// NetworkedGamesLogic: the game's side of the runner wrapper. It starts the bootstrap's
// shared client for the manager's session, tells the manager once the bootstrap is fully
// connected (or that the start was refused), and counts the seven-frame cycle over which the
// racers spread their publishing. Its destruction tells the manager, which makes the next
// wrapper.

#include <cstdint>
#include <string>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Event.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/scenes/Template.hpp"

namespace SKV {

class CustomFusionBootstrap;

class NetworkedGamesLogic : public Platform::Behaviour {
 public:
  static constexpr std::int32_t TotalSimulationFrames = 6;

  // The wrapper: this component and its bootstrap.
  static const Platform::Template& WrapperTemplate();

  // Sets the bootstrap up from the network manager (region, version, session code, lobby,
  // twice the racer limit as capacity, private flag) and starts its shared client.
  void ConnectToGame();
  void Shutdown();
  void ShutdownAll();
  CustomFusionBootstrap* fusion() const noexcept { return fusionBootstrap.Get(); }

  Platform::Ref<CustomFusionBootstrap> fusionBootstrap;
  std::int32_t SimulationTimer = 0;
  // Once per start, when the bootstrap reaches AllConnected.
  Platform::Event<> OnFusionConnected;
  // Once per start, when the runner refused it: the reason as text.
  Platform::Event<const std::string&> OnFusionStartFailed;

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool m_fusionConnected = false;
  bool m_failureReported = false;
};

}  // namespace SKV
