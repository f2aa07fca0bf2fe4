#include "quillarc/root/QuillarcSdk.hpp"

#include <utility>

#include "platform/engine/core/Application.hpp"
#include "platform/tasks/SynchronizationContext.hpp"
#include "quillarc/framework/logging/EngineConsoleLogHandler.hpp"
#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/threading/MainThreadSynchronizationContext.hpp"

namespace Quillarc {

using Framework::Log;

Platform::EngineLocal<Platform::Ref<QuillarcSdk>> QuillarcSdk::s_instance;

QuillarcSdk::QuillarcSdk(StartUp startUp) : m_startUp(std::move(startUp)) {}
QuillarcSdk::~QuillarcSdk() = default;

QuillarcSdk* QuillarcSdk::Instance() {
  Platform::Ref<QuillarcSdk>* slot = s_instance.Find();
  if (QuillarcSdk* known = slot ? slot->Get() : nullptr) return known;
  if (!Platform::Engine::Current()) return nullptr;
  Platform::SynchronizationContext* main = Framework::MainThreadSynchronizationContext::Main();
  if (main != nullptr && main != Platform::SynchronizationContext::Current()) return nullptr;
  Platform::Ref<QuillarcSdk>& found = s_instance.Get();
  found = FindFirstObjectOfType<QuillarcSdk>();
  return found.Get();
}

std::shared_ptr<Platform::Sprite> QuillarcSdk::GetAvatarSprite(const std::string& avatarId) const {
  if (m_avatars.empty()) return nullptr;
  for (const auto& [id, sprite] : m_avatars)
    if (id == avatarId) return sprite;
  return m_avatars.front().second;
}

void QuillarcSdk::RegisterAndInitialiseProvider(std::shared_ptr<Framework::Services::IServiceProvider> provider) {
  if (!provider) return;
  if (!provider->Initialise()) Log::Error(this, "Provider " + provider->Name() + " failed to initialise");
  m_providerRegistry.RegisterProvider(std::move(provider));
}

bool QuillarcSdk::RegisterAndInitialiseSystem(std::shared_ptr<Framework::Systems::ISystem> system) {
  if (!system) return false;
  bool initialised = system->Initialise(m_providerRegistry, m_systemRegistry);
  if (initialised)
    m_systemRegistry.RegisterSystem(std::move(system));
  else
    Log::Error(this, "System " + system->Name() + " failed to initialise");
  return initialised;
}

void QuillarcSdk::Awake() {
  Log::SetThreshold(Framework::LogLevel::Warning);
  Log::AddHandler(std::make_shared<Framework::EngineConsoleLogHandler>());
  Platform::Application::SetTargetFrameRate(60);
  if (Instance() != this) {
    Destroy(&gameObject());
    return;
  }
  m_started = true;
  if (m_startUp) m_startUp(*this);
  DontDestroyOnLoad(&gameObject());
}

void QuillarcSdk::Update() {
  if (!m_started) return;
  for (const auto& provider : m_providerRegistry.GetAllProviders()) provider->Update();
  for (const auto& system : m_systemRegistry.GetAllSystems()) system->Update();
}

void QuillarcSdk::LateUpdate() {
  if (!m_started) return;
  for (const auto& provider : m_providerRegistry.GetAllProviders()) provider->PostUpdate();
  for (const auto& system : m_systemRegistry.GetAllSystems()) system->PostUpdate();
}

void QuillarcSdk::OnApplicationPause(bool pause) {
  if (!m_started) return;
  for (const auto& provider : m_providerRegistry.GetAllProviders()) pause ? provider->Pause() : provider->Resume();
  for (const auto& system : m_systemRegistry.GetAllSystems()) pause ? system->Pause() : system->Resume();
}

void QuillarcSdk::OnDestroy() {
  if (!m_started) return;
  // Systems lean on providers, so they go first.
  for (const auto& system : m_systemRegistry.GetAllSystems()) system->Shutdown();
  for (const auto& provider : m_providerRegistry.GetAllProviders()) provider->Shutdown();
  if (Platform::Ref<QuillarcSdk>* slot = s_instance.Find(); slot && *slot == this) slot->Reset();
  Log::Shutdown();
}

}  // namespace Quillarc
