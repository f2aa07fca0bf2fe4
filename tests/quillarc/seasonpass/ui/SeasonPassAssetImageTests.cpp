// The season's pictures: a hook points its image at the pass's asset by id, and drops the
// cached file when the season's entry for that id changed its address or version.

#include <gtest/gtest.h>

#include "platform/engine/device/Preferences.hpp"
#include "quillarc/seasonpass/datasource/SeasonPassSourceFixture.hpp"
#include "quillarc/seasonpass/ui/images/WebImageHook_SeasonPass.hpp"
#include "quillarc/services/downloads/DownloadManager.hpp"

namespace SeasonPassSourceTests {
namespace {

using Quillarc::UI::SeasonPass::WebRawImageHook_SeasonPass;

// Drives a real hook and image in the test's scene, with a real download manager whose cache files
// the tests place and look for.
class SeasonPassAssetImageTest : public SeasonPassSourceTest {
 protected:
  // The hook sits on the same object as the image it fills. Its asset id is set before the first
  // Tick, so no frame runs without one.
  SeasonPassAssetImageTest() {
    downloads = &Platform::GameObject::Create("Downloads").AddComponent<Quillarc::DownloadManager>();
    Platform::GameObject& object = Platform::GameObject::Create("Banner");
    image = &object.AddComponent<Quillarc::WebRawImage>();
    hook = &object.AddComponent<WebRawImageHook_SeasonPass>();
    hook->_assetId = "banner";
    Tick();
  }

  // Works on a copy of the configuration and then swaps it in, leaving the one from Pass
  // untouched. Without a banner the pass has no entry under the hook's id.
  std::shared_ptr<SP::SeasonPassDataV2> PassWith(std::optional<SP::SeasonPassAsset> banner) {
    auto pass = Pass({.levels = 10});
    auto config = std::make_shared<SP::SeasonPassConfig>(*pass->Config);
    if (banner) config->Assets.Set("banner", *banner);
    pass->Config = config;
    return pass;
  }
  bool Cached(const std::string& url) const { return std::filesystem::exists(downloads->GetCacheFilePath(url)); }

  Quillarc::DownloadManager* downloads = nullptr;
  Quillarc::WebRawImage* image = nullptr;
  WebRawImageHook_SeasonPass* hook = nullptr;
};

constexpr const char* kOld = "https://cdn.example/season_1_banner.png";
constexpr const char* kNew = "https://cdn.example/season_2_banner.png";

TEST_F(SeasonPassAssetImageTest, AFirstSeenAssetIsFetchedFreshAndANewAddressOrVersionDropsTheOldFile) {
  // A file is in the cache but no version has been recorded for it, so nothing says which version
  // it is; the hook has to drop it.
  downloads->SetCache(kOld, {1, 2, 3});
  hook->Refresh(PassWith(SP::SeasonPassAsset{"Url", kOld, 1}));
  EXPECT_FALSE(Cached(kOld)) << "seen for the first time: fetched fresh";
  EXPECT_EQ(image->URL(), kOld);
  EXPECT_EQ(Platform::Preferences::GetString("SeasonPassUrlVersion_banner"),
            R"({"Type":"Url","Data":"https://cdn.example/season_1_banner.png","Version":1})");

  // The same entry again purges nothing.
  downloads->SetCache(kOld, {1, 2, 3});
  hook->Refresh(PassWith(SP::SeasonPassAsset{"Url", kOld, 1}));
  EXPECT_TRUE(Cached(kOld));

  struct Case {
    const char* data;
    std::int32_t version;
  };
  // A new version under the old address, then a new address.
  for (const Case& next : {Case{kOld, 2}, Case{kNew, 2}}) {
    downloads->SetCache(kOld, {1, 2, 3});
    hook->Refresh(PassWith(SP::SeasonPassAsset{"Url", next.data, next.version}));
    // In both rows the file dropped is the one under the address recorded before.
    EXPECT_FALSE(Cached(kOld)) << next.data << " v" << next.version;
    EXPECT_EQ(image->URL(), next.data);
    EXPECT_NE(Platform::Preferences::GetString("SeasonPassUrlVersion_banner").find(next.data), std::string::npos);
  }
}

TEST_F(SeasonPassAssetImageTest, WithoutTheIdOrWithAnotherTypeThePictureIsClearedAndNothingStored) {
  hook->Refresh(PassWith(SP::SeasonPassAsset{"Url", kOld, 1}));
  ASSERT_EQ(image->URL(), kOld);
  // Removed so that the check at the end can show that neither of the next two refreshes wrote a
  // record.
  Platform::Preferences::DeleteKey("SeasonPassUrlVersion_banner");
  hook->Refresh(PassWith(std::nullopt));
  EXPECT_EQ(image->URL(), "");
  // The address is valid; the type alone makes the hook turn the entry down.
  hook->Refresh(PassWith(SP::SeasonPassAsset{"Sprite", kOld, 1}));
  EXPECT_EQ(image->URL(), "");
  EXPECT_FALSE(Platform::Preferences::HasKey("SeasonPassUrlVersion_banner"));

  // An unreadable record is reported and replaced.
  Platform::Preferences::SetString("SeasonPassUrlVersion_banner", "{not json");
  hook->Refresh(PassWith(SP::SeasonPassAsset{"Url", kNew, 3}));
  EXPECT_EQ(image->URL(), kNew);
  EXPECT_NE(Platform::Preferences::GetString("SeasonPassUrlVersion_banner").find(kNew), std::string::npos);
}

}  // namespace
}  // namespace SeasonPassSourceTests
