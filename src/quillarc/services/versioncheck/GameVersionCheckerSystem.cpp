#include "quillarc/services/versioncheck/GameVersionCheckerSystem.hpp"

#include <nlohmann/json.hpp>

#include "quillarc/framework/logging/Log.hpp"
#include "quillarc/framework/registries/SystemRegistry.hpp"
#include "quillarc/services/versioncheck/CaseInsensitiveJson.hpp"
#include "quillarc/services/versioncheck/VersionCompare.hpp"

namespace Quillarc::Framework::Systems::GameVersion {

using RemoteConfig::IRemoteConfigSystem;
using RemoteConfig::RemoteConfigEntry;

namespace {
constexpr const char* kUnableToRetrieve = "Unable to retrieve game version list from remote config.";
constexpr const char* kNotReturned = "Required-App-Version was not returned from remote config.";
}  // namespace

GameVersionCheckerSystem::GameVersionCheckerSystem(std::function<std::string()> gameName,
                                                   std::function<std::string()> applicationVersion)
    : m_gameName(std::move(gameName)), m_applicationVersion(std::move(applicationVersion)) {}

GameVersionCheckerSystem::~GameVersionCheckerSystem() {
  if (m_remoteConfig) m_remoteConfig->RemoveListener(this);
}

bool GameVersionCheckerSystem::Initialise(Services::ServiceProviderRegistry&, SystemRegistry& systemRegistry) {
  m_remoteConfig = systemRegistry.GetSystemWithInterface<IRemoteConfigSystem>();
  if (!m_remoteConfig) {
    Log::Error(this, "GameVersionCheckerSystem can't find RemoteConfigSystem during initialisation");
    return false;
  }
  m_remoteConfig->AddListener(this);
  return true;
}

void GameVersionCheckerSystem::Shutdown() {
  if (m_remoteConfig) m_remoteConfig->RemoveListener(this);
  m_remoteConfig.reset();
  m_pending.clear();
  m_readInFlight = false;
}

bool GameVersionCheckerSystem::CheckVersion(const void* context) {
  if (!m_remoteConfig) {
    Log::Error(this, "GameVersionCheckerSystem can't find RemoteConfigSystem while checking the game version");
    return false;
  }
  if (m_state != GameVersionState::Unchecked) {
    Listeners().Dispatch<&IGameVersionCheckerListener::OnGameVersionCheckCompleted>(GameVersionCheckError::None,
                                                                                    std::string(), m_state, context);
    return true;
  }
  m_pending.push_back(context);
  if (m_readInFlight) return true;
  if (ResolveFromCache()) {
    CompletePending(GameVersionCheckError::None, {}, m_state);
  } else if (m_remoteConfig->Status() == SystemStatus::Available) {
    m_readInFlight = true;
    m_remoteConfig->GetEntryAsync(this, kRequiredAppVersionKey);
  }
  return true;
}

bool GameVersionCheckerSystem::Evaluate(const RemoteConfigEntry& entry) {
  std::string text;
  if (entry.IsNull() || !entry.TryGetString(text) || text.empty()) return false;
  const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
  const std::string game = m_gameName ? m_gameName() : std::string();
  const nlohmann::json* games = parsed.is_discarded() ? nullptr : FindMemberIgnoringCase(parsed, "Games");
  const nlohmann::json* record = nullptr;
  if (games && games->is_object()) {
    auto found = games->find(game);
    if (found != games->end() && found->is_object()) record = &*found;
  }
  if (!record) {
    Log::Error(this, "Game " + game + " isn't found in Required-App-Version");
    return false;
  }
  VersionInfo info;
  info.ForceUpdateVersion = StringMemberIgnoringCase(*record, "ForceUpdateVersion").value_or("");
  info.RecommendedUpdateVersion = StringMemberIgnoringCase(*record, "RecommendedUpdateVersion").value_or("");
  info.StoreUrl = StringMemberIgnoringCase(*record, "StoreUrl").value_or("");
  const std::string version = m_applicationVersion ? m_applicationVersion() : std::string();
  if (IsOutdated(version, info.ForceUpdateVersion))
    m_state = GameVersionState::ForceUpdateRequired;
  else if (IsOutdated(version, info.RecommendedUpdateVersion))
    m_state = GameVersionState::RecommendedUpdate;
  else
    m_state = GameVersionState::UpToDate;
  m_current = std::move(info);
  Listeners().Dispatch<&IGameVersionCheckerListener::OnGameVersionChecked>(m_state);
  return true;
}

bool GameVersionCheckerSystem::ResolveFromCache() {
  if (m_state != GameVersionState::Unchecked) return true;
  RemoteConfigEntry entry = m_remoteConfig->TryGetEntryCached(kRequiredAppVersionKey);
  if (entry.IsNull()) return false;
  m_entry = entry;
  return Evaluate(entry);
}

void GameVersionCheckerSystem::EnsureRead() {
  if (m_state != GameVersionState::Unchecked || !m_remoteConfig || m_readInFlight || ResolveFromCache()) return;
  m_readInFlight = true;
  m_remoteConfig->GetEntryAsync(this, kRequiredAppVersionKey);
}

void GameVersionCheckerSystem::CompletePending(GameVersionCheckError error, const std::string& message,
                                               GameVersionState state) {
  if (m_pending.empty()) return;
  std::vector<const void*> pending = std::move(m_pending);
  m_pending.clear();
  for (const void* context : pending)
    Listeners().Dispatch<&IGameVersionCheckerListener::OnGameVersionCheckCompleted>(error, message, state, context);
}

void GameVersionCheckerSystem::OnStatusChanged(SystemStatus newStatus) {
  if (newStatus == SystemStatus::Available) EnsureRead();
}

void GameVersionCheckerSystem::OnRemoteConfigRefreshed(bool successful) {
  if (successful && m_state == GameVersionState::Unchecked) EnsureRead();
}

void GameVersionCheckerSystem::OnGetEntry(const void* context, bool successful,
                                          const std::optional<RemoteConfig::RemoteConfigEntries>& values) {
  if (context != this) return;
  m_readInFlight = false;
  if (!successful || !values) {
    Log::Warn(this, kUnableToRetrieve);
    CompletePending(GameVersionCheckError::Failed, kUnableToRetrieve, GameVersionState::Unchecked);
    return;
  }
  for (const auto& entry : *values) {
    if (entry.Key() != kRequiredAppVersionKey) continue;
    m_entry = entry;
    // A state learnt earlier stands: only the first evaluation decides it.
    if (m_state != GameVersionState::Unchecked || Evaluate(entry)) {
      CompletePending(GameVersionCheckError::None, {}, m_state);
    } else {
      Log::Error(this, kUnableToRetrieve);
      CompletePending(GameVersionCheckError::Failed, kUnableToRetrieve, GameVersionState::Unchecked);
    }
    return;
  }
  Log::Warn(this, kNotReturned);
  CompletePending(GameVersionCheckError::Failed, kNotReturned, GameVersionState::Unchecked);
}

}  // namespace Quillarc::Framework::Systems::GameVersion
