// The device's profile cache on the real encrypted storage.

#include <gtest/gtest.h>

#include "quillarc/connection/StorageFixture.hpp"
#include "quillarc/framework/storage/StorageServiceExtensions.hpp"
#include "quillarc/social/profile/ProfileCache.hpp"

namespace {

using Quillarc::Systems::UserProfile::ProfileCache;
namespace Profiles = Quillarc::Framework::Services::UserProfile;

class ProfileCacheTest : public Quillarc::Tests::StorageTest {};

TEST_F(ProfileCacheTest, AProfileReadsBackWithItsGamesAndTimeEvenUnderAUserIdMadeToEscape) {
  auto storage = Start();
  // User ids come from the server: one made of path pieces still lands in the namespace.
  const std::string hostile = "../../outside/../x";
  Profiles::UserPublicProfile profile(hostile, "b-1", "Nova", "Nova#12345", "fox", Quillarc::Framework::Services::Tiers::TierType::Gold,
                                      {{"aerorig", 3, 120, 1700000000}}, 1600000000);
  // The time is given by the caller and comes back unchanged as TimestampUtc, so the test needs no
  // clock.
  ProfileCache::WritePublic(*storage, profile, 1234);
  const auto file = RecordPath(ProfileCache::PROFILE_NAMESPACE_PUBLIC, hostile);
  EXPECT_TRUE(std::filesystem::exists(file));
  // An ordinary id must land in the same directory. If the ".." pieces were taken as path steps,
  // the two parents would differ.
  EXPECT_EQ(file.parent_path(), RecordPath(ProfileCache::PROFILE_NAMESPACE_PUBLIC, "plain").parent_path());
  auto read = ProfileCache::ReadPublic(*storage, hostile);
  ASSERT_TRUE(read);
  EXPECT_EQ(read->TimestampUtc, 1234);
  EXPECT_EQ(read->Profile.GamerTag(), "Nova#12345");
  EXPECT_EQ(read->Profile.Tier(), Quillarc::Framework::Services::Tiers::TierType::Gold);
  ASSERT_EQ(read->Profile.InstalledGames().size(), 1u);
  EXPECT_EQ(read->Profile.InstalledGames()[0].TimePlayed, 120);
  // An id that was never written gives an empty result and no error.
  EXPECT_FALSE(ProfileCache::ReadPublic(*storage, "someone-else"));
}

TEST_F(ProfileCacheTest, ARecordWithoutAProfileCountsAsMissing) {
  auto storage = Start();
  using Quillarc::Framework::Services::Storage::StorageServiceExtensions;
  // Empty text, text that is not JSON, an object without a profile and a profile of the wrong
  // type. They are stored straight under the key that ReadPrivate uses, since WritePrivate would
  // not produce them.
  for (const char* text : {"", "not json", R"({"TimestampUtc":1})", R"({"Profile":3})"}) {
    StorageServiceExtensions::PutString(*storage, ProfileCache::PROFILE_NAMESPACE_PRIVATE, "u", std::string(text));
    EXPECT_FALSE(ProfileCache::ReadPrivate(*storage, "u")) << text;
  }
  Profiles::UserPrivateProfile mine{"u", "b", "me@example.com", false, true};
  // The key still holds the last broken record, so this also shows that a proper write replaces
  // it.
  ProfileCache::WritePrivate(*storage, mine, 5);
  auto read = ProfileCache::ReadPrivate(*storage, "u");
  ASSERT_TRUE(read);
  EXPECT_EQ(read->Profile.Email, "me@example.com");
  EXPECT_TRUE(read->Profile.Registered);
}

}  // namespace
