/*
 * Describes the avatar source to the data binding and fills its list from the settings asset.
 */
#include "quillarc/accounts/datasources/AvatarsDataSource.hpp"

#include <vector>

namespace Quillarc::DataSources {

using Tessarine::DataBinding::DataArray;
using Tessarine::DataBinding::DataSourceType;

const DataSourceType& AvatarsDataSource::Avatar::StaticType() {
  static const auto type = DataSourceType::Of<Avatar>(
      "Quillarc.DataSources.AvatarsDataSource+Avatar",
      {{"Identifier", &Avatar::Identifier}, {"Sprite", &Avatar::Sprite}});
  return type;
}

const DataSourceType& AvatarsDataSource::StaticType() {
  static const auto type = DataSourceType::Of<AvatarsDataSource>("Quillarc.DataSources.AvatarsDataSource",
                                                                 {{"AvatarList", &AvatarsDataSource::AvatarList}});
  return type;
}

// Runs during static initialisation; the type is a local static inside StaticType, so it is built
// on demand whatever the order of other files.
static const Tessarine::DataBinding::DataSourceRegistrar s_avatars(AvatarsDataSource::StaticType());

// Each call builds new Avatar objects and replaces the whole list; an asset without avatars gives
// an empty one.
void AvatarsDataSource::PopulateDataSource(const SocialScriptable& socialScriptable) {
  std::vector<std::shared_ptr<Avatar>> avatars;
  avatars.reserve(socialScriptable.avatars.size());
  // The asset's type is written in full because the nested Avatar hides it here.
  for (const Quillarc::Avatar& entry : socialScriptable.avatars) {
    auto avatar = std::make_shared<Avatar>();
    avatar->Identifier.SetValue(entry.id);
    avatar->Sprite.SetValue(entry.sprite);
    avatars.push_back(std::move(avatar));
  }
  AvatarList.SetValue(DataArray<Avatar>(avatars));
}

}  // namespace Quillarc::DataSources
