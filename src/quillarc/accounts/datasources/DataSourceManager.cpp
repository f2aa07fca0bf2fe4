#include "quillarc/accounts/datasources/DataSourceManager.hpp"

#include "quillarc/accounts/datasources/AvatarsDataSource.hpp"
#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"

namespace Quillarc::DataSources {

void DataSourceManager::Start() {
  if (auto* avatars = AvatarsDataSource::Instance(); avatars && _socialScriptable)
    avatars->PopulateDataSource(*_socialScriptable);
  if (auto* profiles = ProfilesDataSource::Instance()) {
    profiles->PopulateDataSource();
    profiles->RegisterCallbacks();
  }
}

void DataSourceManager::OnDestroy() {
  if (auto* profiles = ProfilesDataSource::Instance()) profiles->UnregisterCallbacks();
}

}  // namespace Quillarc::DataSources
