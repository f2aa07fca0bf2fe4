#include "quillarc/accounts/datasources/DataSourceManager.hpp"

#include "quillarc/accounts/datasources/AvatarsDataSource.hpp"
#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassDataSource.hpp"

namespace Quillarc::DataSources {

namespace {

// The season pass source is one for the process; simulated devices each run a manager, and
// only the first to start drives it, so another device's start or end cannot take it over.
const DataSourceManager* s_seasonPassDriver = nullptr;

}  // namespace

void DataSourceManager::Start() {
  if (auto* avatars = AvatarsDataSource::Instance(); avatars && _socialScriptable)
    avatars->PopulateDataSource(*_socialScriptable);
  if (auto* profiles = ProfilesDataSource::Instance()) {
    profiles->PopulateDataSource();
    profiles->RegisterCallbacks();
  }
  if (s_seasonPassDriver) return;
  if (auto* seasonPass = SeasonPass::SeasonPassDataSource::Instance()) {
    s_seasonPassDriver = this;
    seasonPass->InitDataSource();
  }
}

void DataSourceManager::Update() {
  if (s_seasonPassDriver != this) return;
  if (auto* seasonPass = SeasonPass::SeasonPassDataSource::Instance()) {
    seasonPass->UpdateLanguage();
    seasonPass->UpdateTimeLeft();
  }
}

void DataSourceManager::OnDestroy() {
  if (auto* profiles = ProfilesDataSource::Instance()) profiles->UnregisterCallbacks();
  if (s_seasonPassDriver != this) return;
  s_seasonPassDriver = nullptr;
  if (auto* seasonPass = SeasonPass::SeasonPassDataSource::Instance()) seasonPass->Shutdown();
}

}  // namespace Quillarc::DataSources
