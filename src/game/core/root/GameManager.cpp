#include "game/core/root/GameManager.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <utility>

#include "game/core/root/GameSystemFactory.hpp"
#include "game/core/player/OnboardingManager.hpp"
#include "game/core/states/StateManager.hpp"
#include "game/core/managers/IPartySystem.hpp"
#include "game/core/managers/ITransitionManager.hpp"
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

GameManager::~GameManager() = default;

GameManager* GameManager::Instance() {
  Platform::Ref<GameManager>* root = s_instance.Find();
  return root ? root->Get() : nullptr;
}

IGameSystem* GameManager::ManagerAt(EManagers slot) const {
  auto index = static_cast<std::size_t>(slot);
  return index < m_managers.size() ? m_managers[index].get() : nullptr;
}

Managers::StateManager* GameManager::StateManager() {
  return Get<Managers::StateManager>();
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
  if (auto* transition = Get<Managers::ITransitionManager>())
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
  static std::uint64_t s_generations = 0;
  m_managers.clear();
  m_managers.resize(Managers::kManagerSlotCount);
  m_answers.assign(Managers::ManagerSlotTypes::All().size(), nullptr);
  m_managersGeneration = ++s_generations;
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
    if (!FillSlot(slot, std::move(manager))) return false;
    ++slot;
  }
  return true;
}

// Each listed type is asked once of the new manager: the answer for its own slot is kept, and
// a manager that is a type of another slot is left out, as Get would never find it there.
// Managers made before this one may already have asked for it, and see it from now on.
bool GameManager::FillSlot(std::size_t slot, std::unique_ptr<IGameSystem> manager) {
  const auto& types = Managers::ManagerSlotTypes::All();
  std::vector<void*> answers(types.size(), nullptr);
  for (std::size_t index = 0; index < types.size(); ++index) {
    const auto& type = types[index];
    void* answer = type.cast(*manager);
    if (static_cast<std::size_t>(type.slot) == slot) {
      answers[index] = answer;
    } else if (answer) {
      IGameSystem& made = *manager;
      FailStartup("Manager '" + Platform::EnumName(static_cast<EManagers>(slot)) + "' was made as a '" +
                  Quillarc::Framework::DemangledTypeName(typeid(made)) + "', but a '" + type.name +
                  "' belongs in slot '" + Platform::EnumName(type.slot) + "'.");
      return false;
    }
  }
  for (std::size_t index = 0; index < types.size(); ++index)
    if (static_cast<std::size_t>(types[index].slot) == slot) m_answers[index] = answers[index];
  m_managers[slot] = std::move(manager);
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
  LetManagersGo();
  if (Platform::Ref<GameManager>* root = s_instance.Find(); root && *root == this) root->Reset();
}

// Nothing finds a manager from here on, so one that asks for another while it is destroyed
// gets null. Last made goes first: a manager may hold what an earlier one gave it.
void GameManager::LetManagersGo() {
  m_holdsManagers = false;
  m_managersGeneration = 0;
  std::fill(m_answers.begin(), m_answers.end(), nullptr);
  while (!m_managers.empty()) m_managers.pop_back();
}

}  // namespace SKV
