// The data source manager fills the avatar choice from the avatar settings asset and the
// profiles source when the overlay's scene starts.

#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/core/GameObject.hpp"
#include "quillarc/accounts/datasources/AvatarsDataSource.hpp"
#include "quillarc/accounts/datasources/DataSourceManager.hpp"
#include "quillarc/accounts/datasources/ProfilesDataSource.hpp"
#include "quillarc/root/RootTestSupport.hpp"

namespace {

using namespace Quillarc;

// Runs the manager on one bare object and reads what it wrote through the singletons of the avatar
// and profile sources. The test hands the manager a settings asset while the object is asleep,
// wakes it, ticks once and then reads both sources, so assignment has to come before activation
// and reading after the frame.
class DataSourceManagerTest : public RootTests::RootTest {};

TEST_F(DataSourceManagerTest, AtStartTheAvatarsComeInTheAssetsOrderAndTheActiveProfileHasItsOneEntry) {
  auto asset = std::make_shared<SocialScriptable>();
  auto first = std::make_shared<Platform::Sprite>();
  auto second = std::make_shared<Platform::Sprite>();
  asset->avatars = {{"avatar-07", first, 0}, {"avatar-02", second, 100}};
  Platform::GameObject& object = Platform::GameObject::Create("DataSources");
  // Adding the component to an inactive object delays its start until the asset is assigned;
  // otherwise it could start with none.
  object.SetActive(false);
  object.AddComponent<DataSources::DataSourceManager>()._socialScriptable = asset;
  object.SetActive(true);
  Tick();

  const auto& avatars = DataSources::AvatarsDataSource::Instance()->AvatarList.GetTypedValue();
  ASSERT_EQ(avatars.size(), 2u);
  EXPECT_EQ(avatars[0]->Identifier.GetTypedValue(), "avatar-07");
  EXPECT_EQ(avatars[0]->Sprite.GetTypedValue(), first);
  EXPECT_EQ(avatars[1]->Identifier.GetTypedValue(), "avatar-02");
  EXPECT_EQ(avatars[1]->Sprite.GetTypedValue(), second);
  // Nobody is signed in here, yet the active list holds one entry.
  EXPECT_EQ(DataSources::ProfilesDataSource::Instance()->ActiveProfile.GetTypedValue().size(), 1u);
  EXPECT_TRUE(DataSources::ProfilesDataSource::Instance()->Profiles.GetTypedValue().empty()) << "no account is stored";
}

}  // namespace
