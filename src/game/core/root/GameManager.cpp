#include "game/core/root/GameManager.hpp"

#include <cstdlib>
#include <exception>
#include <utility>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/root/RootsEpoch.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/party/IPartySystem.hpp"
#include "game/ui/ITransitionManager.hpp"
#include "platform/engine/core/Application.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/assets/Resources.hpp"
#include "platform/engine/scenes/SceneStamp.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/device/Screen.hpp"
#include "quillarc/framework/logging/TypeNames.hpp"

namespace SKV {

using Managers::EManagers;
using Managers::EManagerState;
using Managers::GameSystemFactory;
using Managers::IGameSystem;

Platform::EngineLocal<Platform::Ref<GameManager>> GameManager::s_instance;

GameManager::GameManager(std::string firstSceneToLoadAfterInitializing, std::optional<GameManagerConfig> config)
    : m_firstSceneToLoadAfterInitializing(std::move(firstSceneToLoadAfterInitializing)),
      m_configOverride(std::move(config)) {}

GameManager::~GameManager() { RootsEpoch::Move(); }

namespace {
// Instance's last answer: a ship's frame asks for the root a dozen times, and the engine's
// table of per-engine values answers with a hash lookup each time. A root gives up its slot
// in OnDestroy, before its handles die, and every change of slot moves the RootsEpoch, so
// the answer found in the same engine under the same epoch is still the answer.
struct LastRoot {
  Platform::Engine* engine = nullptr;
  GameManager* root = nullptr;
  std::uint64_t epoch = 0;
};
constinit thread_local LastRoot t_lastRoot;

GameManager* FindInstance(Platform::EngineLocal<Platform::Ref<GameManager>>& instance) {
  Platform::Ref<GameManager>* root = instance.Find();
  return root ? root->Get() : nullptr;
}
}  // namespace

GameManager* GameManager::Instance() {
  Platform::Engine* engine = Platform::Engine::Current();
  if (engine && engine == t_lastRoot.engine && t_lastRoot.epoch == RootsEpoch::Now()) {
#ifndef NDEBUG
    if (FindInstance(s_instance) != t_lastRoot.root) {
      Platform::Console::LogError("[GameManager] the remembered root no longer holds: a root changed unseen");
      std::abort();
    }
#endif
    return t_lastRoot.root;
  }
  GameManager* live = FindInstance(s_instance);
  if (live) t_lastRoot = {engine, live, RootsEpoch::Now()};
  return live;
}

void* GameManager::CheckedAnswer(const Lookup& lookup, Finder find) const {
#ifndef NDEBUG
  if (find(*this, lookup.slot) != lookup.found) {
    Platform::Console::LogError("[GameManager] a remembered manager lookup no longer holds: a manager changed unseen");
    std::abort();
  }
#else
  (void)find;
#endif
  return lookup.found;
}

IGameSystem* GameManager::ManagerAt(EManagers slot) const {
  auto index = static_cast<std::size_t>(slot);
  return index < m_managers.size() ? m_managers[index].get() : nullptr;
}

Managers::StateManager* GameManager::StateManager() {
  return GetInSlot<Managers::StateManager>(EManagers::StateManager);
}

namespace {
// Every remote racer asks for the party every frame; a scene walk per ask was most of a
// networked frame.
struct PartyLookup {
  Platform::SceneStamp stamp;
  IPartySystem* system = nullptr;
  Platform::Ref<Platform::Object> component;  // the party system's own component
};
Platform::EngineLocal<PartyLookup> s_partyLookup;
}  // namespace

IPartySystem* GameManager::GetPartySystem() {
  if (!Platform::Engine::Current()) return nullptr;  // no scene to hold one
  PartyLookup& lookup = s_partyLookup.Get();
  const Platform::SceneStamp now = Platform::SceneStamp::Now();
  // A party system that has gone since asks again.
  if (lookup.stamp == now && (!lookup.system || lookup.component)) return lookup.system;
  lookup.stamp = now;
  lookup.system = FindFirstObjectOfType<IPartySystem>();
  lookup.component = dynamic_cast<Platform::Object*>(lookup.system);
  return lookup.system;
}

void GameManager::StartGame() {
  auto* onboarding = Get<Managers::OnboardingManager>();
  Managers::OnboardingState onboardingState =
      onboarding ? onboarding->GetOnboardingState() : Managers::OnboardingState::FirstLoad;
  auto start = [this, onboardingState] {
    Managers::StateManager* states = StateManager();
    if (onboardingState <= Managers::OnboardingState::FirstLoad) {
      // The tutorial's own set-up loads the race scene.
      if (states) states->ChangeState(EGameplayState::TutorialNotStarted, false);
      return;
    }
    Platform::SceneManager::LoadScene(m_firstSceneToLoadAfterInitializing, Platform::LoadSceneMode::Single);
    if (states) states->ChangeState(EMenusState::Hub, false);
  };
  if (auto* transition = GetInSlot<Managers::ITransitionManager>(EManagers::TransitionManager))
    transition->CoverScreen(start);
  else
    start();
}

bool GameManager::AllManagersFullyInitialized() const {
  if (m_managers.empty()) return false;
  for (const auto& manager : m_managers)
    if (!manager || manager->State() != EManagerState::Ready) return false;
  return true;
}

void GameManager::Awake() {
  if (GameManager* live = Instance(); live && live != this) {
    Destroy(&gameObject());
    return;
  }
  s_instance.Get() = this;
  t_lastRoot = {};
  RootsEpoch::Move();
  m_ownsManagers = true;
  m_holdsManagers = true;
  DontDestroyOnLoad(&gameObject());
  Platform::Application::SetTargetFrameRate(60);
  Platform::Screen::SetSleepTimeout(Platform::SleepTimeout::NeverSleep);

  LoadConfig();
  if (CreateManagers()) InitialiseManagers();
}

void GameManager::LoadConfig() {
  if (m_configOverride) {
    m_gameManagerConfig = *m_configOverride;
    return;
  }
  std::string error;
  if (auto loaded = Platform::Resources::Load<GameManagerConfig>(GameManagerConfig::kAssetName, &error)) {
    m_gameManagerConfig = std::move(*loaded);
  } else {
    // The managers still start, on the built-in defaults.
    Platform::Console::LogError("[GameManager] " + error + "; using the built-in defaults", this);
  }
}

bool GameManager::CreateManagers() {
  m_managers.clear();
  m_managers.resize(Managers::kManagerSlotCount);
  ForgetLookups();
  RootsEpoch::Move();
  std::size_t slot = 0;
  for (const auto& entry : Platform::EnumEntries<EManagers>()) {
    // The developer tools' manager is listed but never created.
    if (entry.value == EManagers::DebugManager) continue;
    const std::string name(entry.name);
    if (!GameSystemFactory::CanCreate(name)) {
      FailStartup("Type not found for manager '" + name + "'.");
      return false;
    }
    std::unique_ptr<IGameSystem> manager;
    try {
      manager = GameSystemFactory::Create(name);
    } catch (...) {
      FailStartup("Manager '" + name + "' could not be created: " +
                  Quillarc::Framework::ExceptionText(std::current_exception()));
      return false;
    }
    if (!manager) {
      FailStartup("Type '" + name + "' does not implement IGameSystem.");
      return false;
    }
    IGameSystem& created = *manager;
    m_typeIndexMap[std::type_index(typeid(created))] = slot;
    m_managers[slot] = std::move(manager);
    ForgetLookups();  // a manager made before this one may have asked for it
    RootsEpoch::Move();
    ++slot;
  }
  return true;
}

void GameManager::InitialiseManagers() {
  for (std::size_t slot = 0; slot < m_managers.size(); ++slot) {
    try {
      m_managers[slot]->Initialise(m_gameManagerConfig);
    } catch (...) {
      FailStartup("Manager '" + Platform::EnumName(static_cast<EManagers>(slot)) + "' failed to initialise: " +
                  Quillarc::Framework::ExceptionText(std::current_exception()));
      return;
    }
  }
}

void GameManager::FailStartup(std::string message) {
  Platform::Console::LogError("[GameManager] " + message, this);
  m_startupError = std::move(message);
}

void GameManager::Update() {
  for (const auto& manager : m_managers)
    if (manager) manager->Update();
}

void GameManager::OnApplicationPause(bool pause) {
  for (const auto& manager : m_managers)
    if (manager) manager->OnApplicationPause(pause);
}

void GameManager::OnApplicationQuit() {
  for (auto it = m_managers.rbegin(); it != m_managers.rend(); ++it)
    if (*it) (*it)->OnApplicationQuit();
}

void GameManager::OnDestroy() {
  if (!m_ownsManagers) return;
  for (auto it = m_managers.rbegin(); it != m_managers.rend(); ++it)
    if (*it) (*it)->Shutdown();
  m_holdsManagers = false;
  RootsEpoch::Move();  // the managers' own teardown below already finds none
  m_managers.clear();
  m_typeIndexMap.clear();
  ForgetLookups();
  if (Platform::Ref<GameManager>* root = s_instance.Find(); root && *root == this) root->Reset();
  t_lastRoot = {};
  RootsEpoch::Move();
}

}  // namespace SKV
