#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/databinding/DataSource.hpp"
#include "kit/databinding/DataSourceType.hpp"
#include "kit/uikit/controls/MultiChoiceManager.hpp"
#include "kit/uikit/controls/TabGroup.hpp"
#include "kit/uikit/controls/TabGroupItem.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Screen.hpp"
#include "platform/engine/ui/RectTransform.hpp"
#include "platform/engine/ui/controls/ScrollRect.hpp"
#include "platform/engine/ui/layout/ContentSizeFitter.hpp"
#include "platform/engine/ui/layout/HorizontalLayoutGroup.hpp"
#include "quillarc/auth/IProfilesDataSource.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/profile/AvatarSelection.hpp"
#include "quillarc/root/profile/ProfileEditTabButtons.hpp"
#include "quillarc/root/profile/ProfileScreenOpeners.hpp"
#include "quillarc/root/profile/ProfileScreenParams.hpp"
#include "quillarc/root/RootTestSupport.hpp"
#include "quillarc/root/StandInServices.hpp"

// The data source's own record; the widgets only pass it on.
namespace Quillarc::Framework::Systems::Authentication {
struct TrophyData {
  std::string id;
};
}  // namespace Quillarc::Framework::Systems::Authentication

using namespace Quillarc;

namespace {

namespace Profile = Framework::Systems::UserProfile;
namespace Auth = Framework::Systems::Authentication;
using Framework::Services::UserProfile::PublicProfilesResult;
using Framework::Services::UserProfile::UserPublicProfile;

// Answers every public-profile request with the avatar it is told the player wears.
class StandInProfiles : public RootTests::StandInSystem<Profile::IUserProfileSystem, Profile::IUserProfileSystemListener> {
 public:
  StandInProfiles() : StandInSystem("UserProfileSystem", RootTests::SystemType::UserProfile) {}
  // Queues an answer holding one profile, built for the first id, so the list must not be empty.
  // avatar and error are read when the answer is sent, not when the request is made; a test may
  // change them in between.
  bool GetPublic(std::vector<std::string> userIds, Profile::ProfileReadPreference preference, std::any context) override {
    preferences.push_back(preference);
    RootTests::Later([this, userIds, context] {
      auto result = std::make_shared<PublicProfilesResult>();
      result->Profiles = std::vector<UserPublicProfile>{
          UserPublicProfile(userIds.front(), "backend", "", "Pilot", avatar, {}, {}, 0)};
      // The profile goes out even when error is set. This lets a test show that the error alone
      // hides an entry whose avatar would otherwise match.
      Listeners().Dispatch<&Profile::IUserProfileSystemListener::OnGetPublicCompleted>(
          std::shared_ptr<const PublicProfilesResult>(result), error, std::optional<std::string>(), context,
          Profile::ProfileDataSource::Cache, std::int64_t{0});
    });
    return true;
  }
  // Not used here: refused.
  bool GetPrivate(Quillarc::Framework::Systems::UserProfile::ProfileReadPreference, std::any) override { return false; }
  bool FindUserIdByGamerTag(std::string, std::any) override { return false; }
  bool UpdateProfile(Quillarc::Framework::Services::UserProfile::UpdateUserProfileArgs, std::any) override { return false; }
  bool GenerateRandomGamerTags(std::int32_t, std::any) override { return false; }
  std::string avatar = "avatar_b";
  Profile::UserProfileError error = Profile::UserProfileError::None;
  // One entry per request in call order, which gives a test both the number of requests and where
  // each wanted its data from.
  std::vector<Profile::ProfileReadPreference> preferences;
};

class TestProfilesDataSource : public Tessarine::DataBinding::DataSource<TestProfilesDataSource>,
                               public Auth::IProfilesDataSource {
 public:
  static const Tessarine::DataBinding::DataSourceType& StaticType() {
    // A function-local static is built on first use, so the registrar below can call this during
    // static initialisation whatever the order.
    static const auto type = Tessarine::DataBinding::DataSourceType::Of<TestProfilesDataSource>("Tests.ProfilesDataSource", {});
    return type;
  }
  const Tessarine::DataBinding::DataSourceType& GetDataSourceType() const override { return StaticType(); }
  void Update() override { ++updates; }
  int TrophyCount() const override { return static_cast<int>(trophies.size()); }
  // Any index outside the list yields null. With two trophies, 0 and 1 return a record while -1
  // and 2 do not.
  std::shared_ptr<const Auth::TrophyData> Trophy(int index) const override {
    return index >= 0 && index < TrophyCount() ? trophies[index] : nullptr;
  }
  std::vector<std::shared_ptr<const Auth::TrophyData>> trophies;
  int updates = 0;
};

// Registers the type at program start, before a test creates a root that looks for the data
// source.
const Tessarine::DataBinding::DataSourceRegistrar s_profiles(TestProfilesDataSource::StaticType());

// A screen that keeps what it was opened with.
class RecordingScreen : public SDKScreen {
 public:
  // Keeps the shared parameter, so that a test can cast it to the type it expects after the opener
  // has returned.
  void Begin(ScreenType, const Param& data) override { opened = data; }
  Param opened;
};

// Builds the root and a screen manager that knows only the editor and the trophy screen. Each test
// begins with player-1 signed in.
class ProfileWidgets : public RootTests::RootTest {
 protected:
  ProfileWidgets() {
    ServiceCatalogue catalogue;
    catalogue.systems["AuthenticationSystem"] = [this](QuillarcSdk&) { return auth; };
    catalogue.systems["UserProfileSystem"] = [this](QuillarcSdk&) { return profiles; };
    Platform::GameObject::Create("QuillarcSdk").AddComponent<QuillarcSdk>(catalogue);
    Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
    // As long as the overlay is inactive the manager does not start, which leaves time to add both
    // configurations.
    overlay.SetActive(false);
    screens = &overlay.AddComponent<ScreenManager>();
    for (ScreenType type : {ScreenType::ProfileEditScreen, ScreenType::TrophyInspectScreen}) {
      SDKScreenConfiguration config;
      config._screenType = type;
      config._portrait = config._landscape =
          Platform::Template(std::string(Platform::EnumName(type)), [](Platform::GameObject& root) { root.AddComponent<RecordingScreen>(); });
      screens->_screenConfigurations.push_back(config);
    }
    overlay.SetActive(true);
    auth->SignInNow("player-1");
  }
  // The engine must end before auth and profiles are destroyed, because the catalogue's factories
  // reach them through this.
  ~ProfileWidgets() override { engine.reset(); }

  // Null when no screen is open or the top one is of another class, so tests check the result
  // before using it.
  RecordingScreen* Top() const { return dynamic_cast<RecordingScreen*>(screens->PeekScreen()); }

  std::shared_ptr<RootTests::StandInAuthenticationSystem> auth = std::make_shared<RootTests::StandInAuthenticationSystem>();
  std::shared_ptr<StandInProfiles> profiles = std::make_shared<StandInProfiles>();
  ScreenManager* screens = nullptr;
};

// The parts of one avatar entry a test wants to observe. The pointers own nothing; the objects
// live in the engine.
struct AvatarEntry {
  AvatarSelection* selection;
  Platform::GameObject* look;
  Platform::FeedbackPlayer* selected;
  Platform::FeedbackPlayer* deselected;
};

// Builds an entry below the group, with its look as a child so that hiding the look leaves the
// entry itself active. The group should already carry its MultiChoiceManager, as it does in the
// tests here. The fields are filled after AddComponent, so no Tick may come before this returns.
AvatarEntry MakeAvatar(Platform::GameObject& group, const std::string& id) {
  Platform::GameObject& object = Platform::GameObject::Create(id, group.transform());
  Platform::GameObject& look = Platform::GameObject::Create(id + "-look", object.transform());
  auto& selected = object.AddComponent<Platform::FeedbackPlayer>();
  auto& deselected = Platform::GameObject::Create(id + "-out", object.transform()).AddComponent<Platform::FeedbackPlayer>();
  // Set explicitly because the timing test counts frames against this half second.
  selected.duration = 0.5f;
  auto& selection = object.AddComponent<AvatarSelection>();
  selection._avatarID = id;
  selection._selectedObjects = {&look};
  selection._selectedFeedback = &selected;
  selection._deselectFeedback = &deselected;
  return {&selection, &look, &selected, &deselected};
}

}  // namespace

// Both entries ask for the profile, hence two requests, and both hear avatar_b. Only b matches, so
// b becomes the group's choice and shows its look while a hides its own.
TEST_F(ProfileWidgets, TheWornAvatarIsChosenFromTheCachedProfile) {
  Platform::GameObject& group = Platform::GameObject::Create("Avatars");
  auto& choice = group.AddComponent<Tessarine::UIKit::MultiChoiceManager>();
  AvatarEntry a = MakeAvatar(group, "avatar_a");
  AvatarEntry b = MakeAvatar(group, "avatar_b");
  Tick(3);
  ASSERT_EQ(profiles->preferences.size(), 2u);
  EXPECT_EQ(profiles->preferences[0], Profile::ProfileReadPreference::Cache);
  EXPECT_FALSE(a.look->activeSelf());
  EXPECT_TRUE(b.look->activeSelf());
  EXPECT_EQ(choice.ChosenObject(), b.selection);

  // An answer with an error hides the entry's look, whatever it wears.
  profiles->error = Profile::UserProfileError::Network;
  // Switching the group off and on makes the entries ask again. The new answer still names
  // avatar_b but carries an error, so b's look must go.
  group.SetActive(false);
  group.SetActive(true);
  Tick(3);
  EXPECT_FALSE(b.look->activeSelf());
}

TEST_F(ProfileWidgets, ChoosingWaitsForTheCurrentEntrysEffectAndTheLookFollowsTheChoice) {
  // An avatar that no entry has leaves the group without a choice, so the first request below
  // meets no running effect.
  profiles->avatar = "nobody";
  Platform::GameObject& group = Platform::GameObject::Create("Avatars");
  auto& choice = group.AddComponent<Tessarine::UIKit::MultiChoiceManager>();
  AvatarEntry first = MakeAvatar(group, "avatar_a");
  AvatarEntry second = MakeAvatar(group, "avatar_b");
  Tick(3);

  first.selection->RequestSelectPermission();
  EXPECT_EQ(first.selected->playCount(), 1);
  // Follows in the same frame, while the first entry's effect has barely begun. The refusal must
  // change neither the choice nor the second entry's play count.
  second.selection->RequestSelectPermission();
  EXPECT_EQ(choice.ChosenObject(), first.selection) << "refused while the first one's effect plays";
  EXPECT_EQ(second.selected->playCount(), 0);

  Tick(40);  // the first effect (0.5 s) has ended and its look shows
  EXPECT_TRUE(first.look->activeSelf());
  second.selection->RequestSelectPermission();
  EXPECT_EQ(choice.ChosenObject(), second.selection);
  EXPECT_EQ(first.deselected->playCount(), 1);
  // Ten frames must stay under 0.375 s, and the thirty reached after the next Tick must exceed it.
  // Together with forty frames for the 0.5 s effect, this holds for a frame step between 0.0125 s
  // and 0.0375 s.
  Tick(10);
  EXPECT_TRUE(first.look->activeSelf()) << "the looks change 0.375 s after the choice";
  Tick(20);
  EXPECT_FALSE(first.look->activeSelf());
  EXPECT_TRUE(second.look->activeSelf());
}

TEST_F(ProfileWidgets, TheAvatarButtonOpensTheEditorOnItsAvatarTab) {
  // The screen is pushed within the call, so its type and parameter can be checked without a Tick.
  Platform::GameObject::Create("Edit").AddComponent<ShowAvatarSelectScreen>().ShowAvatarSelect();
  ASSERT_NE(Top(), nullptr);
  EXPECT_EQ(Top()->Type(), ScreenType::ProfileEditScreen);
  auto param = std::dynamic_pointer_cast<EditProfileScreenParam>(Top()->opened);
  ASSERT_NE(param, nullptr);
  EXPECT_TRUE(param->switchToAvatars);
}

TEST_F(ProfileWidgets, ATrophyOpensOnlyForAnIndexAmongTheActiveProfilesTrophies) {
  auto& entry = Platform::GameObject::Create("Trophy").AddComponent<TrophyInspectionEntryPoint>();
  entry.EnterTrophyInspectScreen();  // the default index
  EXPECT_FALSE(screens->IsAnyScreenActive());

  Tick();  // the root finds the data source and refreshes it every frame
  auto* source = TestProfilesDataSource::Instance();
  ASSERT_NE(source, nullptr);
  EXPECT_GE(source->updates, 1);
  // Filled after the Tick has found the source. Later refreshes leave the list alone, because
  // Update here only counts.
  source->trophies = {std::make_shared<Auth::TrophyData>(Auth::TrophyData{"first"}),
                      std::make_shared<Auth::TrophyData>(Auth::TrophyData{"second"})};
  // The values just outside the valid range 0 to 1 on either side; neither may open a screen.
  for (int index : {-1, 2}) {
    entry.TrophyIndex = index;
    entry.EnterTrophyInspectScreen();
    EXPECT_FALSE(screens->IsAnyScreenActive()) << index;
  }
  entry.TrophyIndex = 1;
  entry.EnterTrophyInspectScreen();
  ASSERT_NE(Top(), nullptr);
  EXPECT_EQ(Top()->Type(), ScreenType::TrophyInspectScreen);
  auto param = std::dynamic_pointer_cast<TrophyScreenParam>(Top()->opened);
  ASSERT_NE(param, nullptr);
  // Compares pointers: the screen receives the very record the source holds, not an equal copy.
  EXPECT_EQ(param->TrophyData, source->trophies[1]);
}

TEST_F(ProfileWidgets, EditorTabsFitTheirContentInPortraitAndFillTheBarInLandscape) {
  Platform::GameObject& bar = Platform::GameObject::Create("Tabs");
  // The bar is activated only once the tabs, scroll area and layout component are all attached and
  // the resolution is set.
  bar.SetActive(false);
  auto& scroll = Platform::GameObject::Create("Scroll", bar.transform()).AddComponent<Platform::UI::ScrollRect>();
  // Gives the scroll area a known width of 640, the value the landscape tabs are measured against
  // at the end.
  Platform::UI::RectTransform::Of(scroll.gameObject()).SetSizeWithCurrentAnchors(Platform::UI::RectTransform::Axis::Horizontal, 640);
  auto& group = bar.AddComponent<Tessarine::UIKit::TabGroup>();
  group.scrollRect = &scroll;
  std::vector<Platform::GameObject*> tabs;
  for (int i = 0; i < 2; ++i) {
    Platform::GameObject& tab = Platform::GameObject::Create("Tab" + std::to_string(i), bar.transform());
    // The result is dropped on purpose: the call is made so that the tab has a RectTransform
    // before the layout components are added.
    Platform::UI::RectTransform::Of(tab);
    tab.AddComponent<Platform::UI::ContentSizeFitter>();
    tab.AddComponent<Platform::UI::HorizontalLayoutGroup>();
    group.instantiatedTabs.push_back(&tab.AddComponent<Tessarine::UIKit::TabGroupItem>());
    tabs.push_back(&tab);
  }
  auto& layout = bar.AddComponent<ProfileEditTabButtons>();

  // Height exceeds width, so activating the bar takes the portrait branch. That layout is in place
  // at once and is checked without a Tick.
  Platform::Screen::SetResolution(1080, 1920);
  bar.SetActive(true);
  for (Platform::GameObject* tab : tabs) {
    EXPECT_TRUE(tab->GetComponent<Platform::UI::ContentSizeFitter>()->enabled());
    EXPECT_EQ(tab->GetComponent<Platform::UI::HorizontalLayoutGroup>()->childAlignment(), Platform::UI::TextAnchor::MiddleCenter);
  }

  Platform::Screen::SetResolution(1920, 1080);
  EXPECT_FALSE(ProfileEditTabButtons::IsPortrait());
  // The new resolution is applied by calling SetupLayout by hand. In landscape the call only
  // begins the work: one frame later the fitter is still enabled, and after two more it is off.
  layout.SetupLayout();
  Tick();
  EXPECT_TRUE(tabs[0]->GetComponent<Platform::UI::ContentSizeFitter>()->enabled()) << "landscape waits two frames";
  Tick(2);
  for (Platform::GameObject* tab : tabs) {
    EXPECT_FALSE(tab->GetComponent<Platform::UI::ContentSizeFitter>()->enabled());
    EXPECT_EQ(tab->GetComponent<Platform::UI::HorizontalLayoutGroup>()->childAlignment(), Platform::UI::TextAnchor::MiddleLeft);
    // Every tab takes the scroll area's full 640, not a half share of it.
    EXPECT_FLOAT_EQ(Platform::UI::RectTransform::Find(*tab)->rect().width, 640.0f);
  }
}
