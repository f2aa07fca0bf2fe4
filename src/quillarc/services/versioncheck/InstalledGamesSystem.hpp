#pragma once
// Which of the maker's other games, listed under the remote configuration key
// "Installed-Games", the device has installed. Checked again on every resume.

#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>

#include "quillarc/framework/registries/SystemWithListenerBase.hpp"
#include "quillarc/services/IInstalledGamesSystem.hpp"
#include "quillarc/services/remoteconfig/IRemoteConfigSystem.hpp"

namespace Quillarc::Framework::Systems::InstalledGames {

class InstalledGamesSystem final : public SystemWithListenerBase<IInstalledGamesListener>,
                                   public IInstalledGamesSystem,
                                   public RemoteConfig::IRemoteConfigSystemListener {
 public:
  static constexpr const char* kInstalledGamesKey = "Installed-Games";

  // The device's package manager: whether a package of that name is installed. None where
  // the device has no package manager to ask; every game then counts as not installed.
  using PackageQuery = std::function<bool(const std::string& packageName)>;
  explicit InstalledGamesSystem(PackageQuery packages);
  ~InstalledGamesSystem() override;

  std::string Name() const override { return "InstalledGames"; }
  SystemType Type() const override { return SystemType::InstalledGames; }
  SystemStatus Status() const override { return SystemStatus::Available; }
  bool Initialise(Services::ServiceProviderRegistry& providerRegistry, SystemRegistry& systemRegistry) override;
  void Shutdown() override;
  void Update() override {}
  void PostUpdate() override {}
  void Pause() override {}
  void Resume() override;

  const std::set<std::string>& Games() const override { return m_games; }

  void OnStatusChanged(SystemStatus newStatus) override;
  void OnGetEntry(const void* context, bool successful,
                  const std::optional<RemoteConfig::RemoteConfigEntries>& values) override;

 private:
  bool Rebuild(const std::optional<RemoteConfig::RemoteConfigEntry>& entry);
  bool IsInstalled(const std::string& androidId, const std::string& iosScheme) const;

  PackageQuery m_packages;
  std::shared_ptr<RemoteConfig::IRemoteConfigSystem> m_remoteConfig;
  std::set<std::string> m_games;
  std::optional<RemoteConfig::RemoteConfigEntry> m_entry;
};

}  // namespace Quillarc::Framework::Systems::InstalledGames
