/*
 * Works out which games of the configured list are installed by putting each game's Android id to
 * the package query. An Available status leads to a fetch, the answer is stored in m_entry, and
 * Rebuild turns it into the set of names. Resume runs Rebuild on the stored entry, so a game
 * installed meanwhile is noticed without another fetch.
 */
#include "quillarc/services/versioncheck/InstalledGamesSystem.hpp"

#include <nlohmann/json.hpp>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/services/versioncheck/CaseInsensitiveJson.hpp"

namespace Quillarc::Framework::Systems::InstalledGames {

using GameVersion::FindMemberIgnoringCase;
using GameVersion::StringMemberIgnoringCase;
using RemoteConfig::IRemoteConfigSystem;

InstalledGamesSystem::InstalledGamesSystem(PackageQuery packages) : m_packages(std::move(packages)) {}

InstalledGamesSystem::~InstalledGamesSystem() {
  if (m_remoteConfig) m_remoteConfig->RemoveListener(this);
}

bool InstalledGamesSystem::Initialise(Services::ServiceProviderRegistry&, SystemRegistry& systemRegistry) {
  m_remoteConfig = systemRegistry.GetSystemWithInterface<IRemoteConfigSystem>();
  if (!m_remoteConfig) {
    Log::Error(this, "InstalledGamesSystem can't find RemoteConfigSystem during Initialisation");
    return false;
  }
  m_remoteConfig->AddListener(this);
  return true;
}

void InstalledGamesSystem::Shutdown() {
  if (m_remoteConfig) m_remoteConfig->RemoveListener(this);
  // With the pointer gone, the destructor's own RemoveListener is skipped after a Shutdown.
  m_remoteConfig.reset();
}

void InstalledGamesSystem::Resume() { Rebuild(m_entry); }

void InstalledGamesSystem::OnStatusChanged(SystemStatus newStatus) {
  if (newStatus != SystemStatus::Available || !m_remoteConfig) return;
  // Fetches only while no usable entry is held. Passing this as the context lets OnGetEntry drop
  // answers to other callers.
  if (!m_entry || m_entry->IsNull()) m_remoteConfig->GetEntryAsync(this, kInstalledGamesKey);
}

void InstalledGamesSystem::OnGetEntry(const void* context, bool successful,
                                      const std::optional<RemoteConfig::RemoteConfigEntries>& values) {
  if (!values || context != this || !successful) return;
  for (const auto& entry : *values) {
    if (entry.Key() != kInstalledGamesKey) continue;
    m_entry = entry;
    if (!Rebuild(m_entry)) Log::Error(this, "Unabled to retrieve installed games list from remote config");
  }
}

// False means the entry could not be used; m_games then keeps its earlier content and nobody is
// told.
bool InstalledGamesSystem::Rebuild(const std::optional<RemoteConfig::RemoteConfigEntry>& entry) {
  std::string text;
  if (!entry || entry->IsNull() || !entry->TryGetString(text) || text.empty()) return false;
  // With exceptions switched off, broken JSON comes back as a discarded value, tested on the next
  // line.
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  const nlohmann::json* games = parsed.is_discarded() ? nullptr : FindMemberIgnoringCase(parsed, "Games");
  if (!games || !games->is_object()) return false;
  std::set<std::string> installed;
  for (auto it = games->begin(); it != games->end(); ++it) {
    const std::string androidId = StringMemberIgnoringCase(it.value(), "AndroidId").value_or("");
    const std::string iosScheme = StringMemberIgnoringCase(it.value(), "IOSId").value_or("");
    if (IsInstalled(androidId, iosScheme)) installed.insert(it.key());
  }
  // An unchanged set is a success without an event. That includes a first result with no game
  // installed, since m_games starts out empty.
  if (installed == m_games) return true;
  m_games = std::move(installed);
  Listeners().Dispatch<&IInstalledGamesListener::OnGamesListUpdated>(m_games);
  return true;
}

bool InstalledGamesSystem::IsInstalled(const std::string& androidId, const std::string&) const {
  if (!m_packages) return false;
  if (androidId.empty()) {
    Log::Error(this, "Can't query if app is installed. PackageName is null or empty");
    return false;
  }
  try {
    return m_packages(androidId);
  } catch (...) {
    // The package manager answers an unknown package by raising.
    return false;
  }
}

}  // namespace Quillarc::Framework::Systems::InstalledGames
