#include "game/net/NetworkedGamesLogic.hpp"

#include "game/core/root/GameManager.hpp"
#include "game/core/player/ProfileManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/net/CustomFusionBootstrap.hpp"
#include "game/net/NetworkManager.hpp"
#include "platform/engine/core/EnumNames.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "quillarc/auth/AccountView.hpp"
#include "quillarc/auth/IAuthenticationSystem.hpp"
#include "quillarc/auth/Session.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/root/QuillarcSdk.hpp"

namespace SKV {

const Platform::Template& NetworkedGamesLogic::WrapperTemplate() {
  static const Platform::Template kWrapper("NetworkedGamesLogic", [](Platform::GameObject& root) {
    root.AddComponent<CustomFusionBootstrap>();
    root.AddComponent<NetworkedGamesLogic>();
  });
  return kWrapper;
}

void NetworkedGamesLogic::Awake() { fusionBootstrap = GetComponent<CustomFusionBootstrap>(); }

namespace {

// The signed-in account's back-end session: the cloud asks the back-end whose it is.
std::string BackendSessionToken() {
  using Quillarc::Framework::Systems::Authentication::IAuthenticationSystem;
  Quillarc::QuillarcSdk* root = Quillarc::QuillarcSdk::Instance();
  const auto accounts = root ? root->SystemRegistry().GetSystemWithInterface<IAuthenticationSystem>() : nullptr;
  const auto account = accounts ? accounts->CurrentActiveAccount() : nullptr;
  const auto& session = account ? account->Session() : nullptr;
  return session ? session->AuthToken() : std::string();
}

}  // namespace

void NetworkedGamesLogic::ConnectToGame() {
  CustomFusionBootstrap* bootstrap = fusion();
  auto* manager = GameManager::Get<Managers::NetworkManager>();
  if (!bootstrap || !manager) return;
  bootstrap->chosenRegion = manager->UsedRegion();
  bootstrap->gameVersion = manager->GameVersion();
  bootstrap->DefaultRoomName = manager->Sessions() ? manager->Sessions()->ChosenSession() : std::string();
  // A private session is listed in a lobby nobody searches.
  bootstrap->lobbyName = manager->IsPrivateSession() ? std::string("private") : manager->Lobby();
  // Room to spare, so that the engine still admits players the search no longer offers.
  bootstrap->maxPlayers = 2 * manager->MaxPlayerCount();
  bootstrap->isPrivateSession = manager->PrivateSessionValue;
  // The party knows its members by their back-end ids: the session proves ours.
  bootstrap->authValues.sessionToken = BackendSessionToken();
  m_fusionConnected = false;
  m_failureReported = false;
  bootstrap->StartSharedClient();
}

void NetworkedGamesLogic::Shutdown() {
  if (CustomFusionBootstrap* bootstrap = fusion()) bootstrap->Shutdown();
}

void NetworkedGamesLogic::ShutdownAll() {
  if (CustomFusionBootstrap* bootstrap = fusion()) bootstrap->ShutdownAll();
}

void NetworkedGamesLogic::Update() {
  CustomFusionBootstrap* bootstrap = fusion();
  if (!m_fusionConnected && bootstrap && bootstrap->CurrentStage() == CustomFusionBootstrap::Stage::AllConnected) {
    m_fusionConnected = true;
    OnFusionConnected.Invoke();
  }
  if (!m_failureReported && bootstrap && bootstrap->StartFailure()) {
    m_failureReported = true;
    const auto& failure = *bootstrap->StartFailure();
    std::string reason(Platform::EnumName(failure.shutdownReason));
    if (!failure.errorMessage.empty()) reason += ": " + failure.errorMessage;
    OnFusionStartFailed.Invoke(reason);
  }
  auto* manager = GameManager::Get<Managers::NetworkManager>();
  Managers::StateManager* states = GameManager::StateManager();
  if (manager && manager->IsNetworked() && states && states->InGame()) {
    if (++SimulationTimer > TotalSimulationFrames) SimulationTimer = 0;
  }
}

void NetworkedGamesLogic::OnDestroy() {
  // Only a shutdown ends a wrapper's life on purpose; the engine's own teardown does not
  // ask for the next one.
  CustomFusionBootstrap* bootstrap = fusion();
  if (!bootstrap || !bootstrap->HasShutDown()) return;
  if (auto* manager = GameManager::Get<Managers::NetworkManager>()) manager->OnFusionWrapperDestroyed();
}

}  // namespace SKV
