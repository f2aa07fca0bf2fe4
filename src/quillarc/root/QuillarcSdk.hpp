#pragma once
// The root of the services layer: one component of the boot scene that owns the provider and
// system registries, starts the providers and systems when it wakes, drives them from the
// engine's callbacks, and shuts the systems and then the providers down when it is destroyed.
// Everything reaches the providers and systems through QuillarcSdk::Instance().
//
// Which providers and systems start, and in what order, is the start-up function's to say;
// it calls RegisterAndInitialiseProvider for every provider first, then
// RegisterAndInitialiseSystem for every system, so a system finds only those started before it.

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/Ref.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "quillarc/framework/registries/IServiceProvider.hpp"
#include "quillarc/framework/registries/ISystem.hpp"
#include "quillarc/framework/registries/ServiceProviderRegistry.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"

namespace Quillarc {

class QuillarcSdk : public Platform::Behaviour {
 public:
  using StartUp = std::function<void(QuillarcSdk& root)>;

  explicit QuillarcSdk(StartUp startUp = {});
  ~QuillarcSdk() override;

  // The root for callers on the main thread (found in the loaded scenes when not known yet);
  // elsewhere the root last found, or null.
  static QuillarcSdk* Instance();

  Framework::Services::ServiceProviderRegistry& ProviderRegistry() noexcept { return m_providerRegistry; }
  Framework::Systems::SystemRegistry& SystemRegistry() noexcept { return m_systemRegistry; }

  // The avatar picture of an id from the avatar table; the first avatar's for an unknown id;
  // none when the table is empty.
  std::shared_ptr<Platform::Sprite> GetAvatarSprite(const std::string& avatarId) const;
  // The avatar table, in its order: ids and their pictures.
  void SetAvatarSprites(std::vector<std::pair<std::string, std::shared_ptr<Platform::Sprite>>> avatars) {
    m_avatars = std::move(avatars);
  }

  // Initialises the provider and registers it whatever the outcome; a failure is logged.
  void RegisterAndInitialiseProvider(std::shared_ptr<Framework::Services::IServiceProvider> provider);
  // Initialises the system and registers it only when that succeeded; a failure is logged.
  bool RegisterAndInitialiseSystem(std::shared_ptr<Framework::Systems::ISystem> system);

 protected:
  void Awake() override;
  void Update() override;
  void LateUpdate() override;
  void OnApplicationPause(bool pause) override;
  void OnDestroy() override;

 private:
  StartUp m_startUp;
  std::vector<std::pair<std::string, std::shared_ptr<Platform::Sprite>>> m_avatars;
  Framework::Services::ServiceProviderRegistry m_providerRegistry;
  Framework::Systems::SystemRegistry m_systemRegistry;
  bool m_started = false;

  // One root per engine: several simulated devices share the process.
  static Platform::EngineLocal<Platform::Ref<QuillarcSdk>> s_instance;
};

}  // namespace Quillarc
