#pragma once
// What the avatar choice binds to: every avatar a player can pick, with its picture, in the
// order of the avatar settings asset.
//
// Main thread only.

#include <memory>
#include <string>

#include "kit/databinding/DataArray.hpp"
#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataValue.hpp"
#include "platform/engine/rendering/Sprite.hpp"
#include "quillarc/root/utils/SocialScriptable.hpp"

namespace Quillarc::DataSources {

class AvatarsDataSource final : public Tessarine::DataBinding::DataSource<AvatarsDataSource> {
 public:
  class Avatar final : public Tessarine::DataBinding::IDataSource {
   public:
    Tessarine::DataBinding::DataValue<std::string> Identifier;
    Tessarine::DataBinding::DataValue<std::shared_ptr<Platform::Sprite>> Sprite;

    static const Tessarine::DataBinding::DataSourceType& StaticType();
    const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }
  };

  Tessarine::DataBinding::DataValue<Tessarine::DataBinding::DataArray<Avatar>> AvatarList;

  static const Tessarine::DataBinding::DataSourceType& StaticType();
  const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }

  // One avatar per entry of the asset, then AvatarList set once.
  void PopulateDataSource(const SocialScriptable& socialScriptable);
};

}  // namespace Quillarc::DataSources
