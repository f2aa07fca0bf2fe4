/*
 * Holds the outcome of comparing the installed build with the remote configuration, as a state and
 * a store link. The class is a system with listeners of its own and at the same time a listener of
 * the remote configuration: checks come in through CheckVersion, configuration news through the
 * three On callbacks. Both sides share the state, the entry, the record taken from it and the list
 * of waiting contexts.
 */
#pragma once
// Compares the application's version with the forced and recommended minimums that the
// remote configuration key "Required-App-Version" holds for this game. Once a record was
// evaluated the state stays for the run.

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"
#include "quillarc/services/versioncheck/IGameVersionCheckerSystem.hpp"

namespace Quillarc::Framework::Systems::GameVersion {

struct VersionInfo {
  std::string ForceUpdateVersion;
  std::string RecommendedUpdateVersion;
  std::string StoreUrl;
};

class GameVersionCheckerSystem final : public SystemWithListenerBase<IGameVersionCheckerListener>,
                                       public IGameVersionCheckerSystem,
                                       public RemoteConfig::IRemoteConfigSystemListener {
 public:
  static constexpr const char* kRequiredAppVersionKey = "Required-App-Version";

  // The game's name keys its record; the application version is the installed build's.
  GameVersionCheckerSystem(std::function<std::string()> gameName, std::function<std::string()> applicationVersion);
  ~GameVersionCheckerSystem() override;

  std::string Name() const override { return "GameVersionChecker"; }
  SystemType Type() const override { return SystemType::GameVersionChecker; }
  // Fixed, so it says nothing about the remote configuration; changes of that system's status come
  // in through OnStatusChanged.
  SystemStatus Status() const override { return SystemStatus::Available; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override {}

  GameVersionState VersionState() const override { return m_state; }
  // Empty while no record is held, which a caller can't tell from a record whose own StoreUrl is
  // empty.
  std::string StoreUrl() const override { return m_current ? m_current->StoreUrl : std::string(); }
  bool CheckVersion(const void* context) override;

  void OnStatusChanged(SystemStatus newStatus) override;
  void OnRemoteConfigRefreshed(bool successful) override;
  void OnGetEntry(const void* context, bool successful,
                  const std::optional<RemoteConfig::RemoteConfigEntries>& values) override;

 private:
  bool Evaluate(const RemoteConfig::RemoteConfigEntry& entry);
  bool ResolveFromCache();
  void EnsureRead();
  void CompletePending(GameVersionCheckError error, const std::string& message, GameVersionState state);

  // Both are callables, so name and version are asked for when needed instead of being frozen as
  // text at construction.
  std::function<std::string()> m_gameName;
  std::function<std::string()> m_applicationVersion;
  std::shared_ptr<RemoteConfig::IRemoteConfigSystem> m_remoteConfig;
  GameVersionState m_state = GameVersionState::Unchecked;
  std::optional<RemoteConfig::RemoteConfigEntry> m_entry;
  std::optional<VersionInfo> m_current;
  bool m_readInFlight = false;
  // Bare pointers: the vector neither owns nor frees what they point at.
  std::vector<const void*> m_pending;
};

}  // namespace Quillarc::Framework::Systems::GameVersion
