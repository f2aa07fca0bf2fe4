/*
 * Drives a ScreenManager through its calls and checks what the screens, the time scale, the
 * overlay event and the scene loads show for it. The base fixture builds one overlay object whose
 * configured types are templates; opening a type creates a screen that appends its Begin and End
 * calls to a shared list of strings, and overlay events go to a list of bools, so tests compare
 * whole sequences. Work the manager defers, such as destroying a screen, fading to the hub or
 * showing a queued inbox card, is checked after Tick has advanced some frames. A second fixture
 * swaps in templates with animators for the cases that depend on animation time.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/engine/animation/Animator.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/device/Preferences.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "platform/engine/core/Time.hpp"
#include "quillarc/root/InboxPopupScreen.hpp"
#include "quillarc/root/QuillarcScreenOpener.hpp"
#include "quillarc/root/QuillarcSdk.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "RootTestSupport.hpp"

using namespace Quillarc;

namespace {

using Calls = std::vector<std::string>;

// Carries a name through the manager, so that a recorded Begin shows which parameter reached the
// screen.
struct NamedParam : SDKScreen::SDKScreenParam {
  explicit NamedParam(std::string name) : name(std::move(name)) {}
  std::string name;
};

// The cast of a null pointer gives null, so "-" stands both for no parameter and for a parameter
// of another type.
std::string NameOf(const SDKScreen::Param& param) {
  auto* named = dynamic_cast<NamedParam*>(param.get());
  return named ? named->name : "-";
}

// Records its calls instead of doing any work; the base Begin and End are not called. It holds a
// reference to the fixture's list, so the list must outlive every screen made from the templates.
class RecordingScreen : public SDKScreen {
 public:
  explicit RecordingScreen(Calls& calls) : m_calls(calls) {}
  void Begin(ScreenType prev, const Param& data) override {
    // Gives strings such as "InfoPopup.Begin(ProfileScreen, info)". Type() is read during the
    // call, so an expected string also proves that the screen knows its own type before Begin
    // runs.
    m_calls.push_back(std::string(Platform::EnumName(Type())) + ".Begin(" + std::string(Platform::EnumName(prev)) + ", " + NameOf(data) + ")");
  }
  void End(ScreenType next) override {
    m_calls.push_back(std::string(Platform::EnumName(Type())) + ".End(" + std::string(Platform::EnumName(next)) + ")");
  }
  // Opening a screen can raise this too, so tests compare it with a value taken earlier and not
  // with a fixed number.
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }

 private:
  Calls& m_calls;
};

// Another behaviour on a screen's object, a list or a button of the screen.
class EnableCounter : public Platform::Behaviour {
 public:
  int enables = 0;

 protected:
  void OnEnable() override { ++enables; }
};

class RecordingInbox : public InboxPopupScreen {
 public:
  void Display(std::shared_ptr<InboxMessageCard> card) override { shown.push_back(card); }
  void ShowMessageContent(bool show) override { contentShown = show; }
  // Static because the manager creates the popup from a template, and the record has to outlast
  // any one popup. The fixture clears it for each test.
  static inline std::vector<std::shared_ptr<InboxMessageCard>> shown;
  bool contentShown = false;
};

}  // namespace

// The inbox's cards are opaque to the overlay; any object stands for one here.
namespace Quillarc {
// RecordingInbox above only passes shared pointers to the card and needs no complete type; the
// tests below create cards and read their ids, so the definition has to come before them.
class InboxMessageCard {
 public:
  explicit InboxMessageCard(int id) : id(id) {}
  int id;
};
}  // namespace Quillarc

namespace {

class ScreenManagerTest : public RootTests::RootTest {
 protected:
  ScreenManagerTest() {
    Platform::GameObject& object = Platform::GameObject::Create("Overlay");
    // The object stays inactive until its configurations, wheel and snapshots are set, so that
    // nothing run on activation finds them missing.
    object.SetActive(false);
    manager = &object.AddComponent<ScreenManager>();
    // SeasonPassScreen has no entry, and one test relies on that. Wallet is the only cached type
    // here; the two types passed true as second argument are popups.
    manager->_screenConfigurations = {Config(ScreenType::ProfileScreen), Config(ScreenType::AccountSelectionScreen),
                                      Config(ScreenType::Wallet, false, /*cache=*/true),
                                      Config(ScreenType::InfoPopup, true), Config(ScreenType::ErrorPopup, true)};
    // Built by hand because Config's template adds a RecordingScreen, while the inbox type needs
    // an InboxPopupScreen that can take a card.
    SDKScreenConfiguration inbox;
    inbox._screenType = ScreenType::InboxPopup;
    inbox._isPopup = true;
    inbox._portrait = inbox._landscape = Platform::Template("Inbox", [](Platform::GameObject& root) {
      root.AddComponent<RecordingInbox>();
    });
    manager->_screenConfigurations.push_back(inbox);
    wheel = &Platform::GameObject::Create("Wheel", object.transform());
    wheel->SetActive(false);
    manager->_spinningWheel = wheel;
    mixer = Platform::AudioMixer::Create("Mixer");
    manager->_snapshotGame = mixer->AddSnapshot("Game", {});
    manager->_snapshotQlarc = mixer->AddSnapshot("Qlarc", {});
    object.SetActive(true);
    // Subscribed after activation, so the list starts with the first change a test causes: true
    // when the overlay opens, false when it closes.
    overlayHandle = manager->SDKOverlayActive().Add([this](bool active) { overlay.push_back(active); });
    RecordingInbox::shown.clear();
  }
  // The lists below are destroyed before the base fixture's members. Ending the engine here tears
  // the screens and the overlay handler down while the lists they write to still exist.
  ~ScreenManagerTest() override { engine.reset(); }

  // Portrait and landscape share one template, so the orientation makes no difference to a test.
  // The template captures the fixture to hand its call list to each screen.
  SDKScreenConfiguration Config(ScreenType type, bool popup = false, bool cache = false) {
    SDKScreenConfiguration config;
    config._screenType = type;
    config._isPopup = popup;
    config._cacheScreen = cache;
    config._portrait = config._landscape = Platform::Template(std::string(Platform::EnumName(type)), [this](Platform::GameObject& root) {
      root.AddComponent<RecordingScreen>(calls);
    });
    return config;
  }
  // An empty name means a null parameter, not a NamedParam with an empty name. The result is null
  // when nothing was opened or when the screen is not a RecordingScreen, as with the inbox popup.
  RecordingScreen* Push(ScreenType type, std::string param = "") {
    SDKScreen::Param data = param.empty() ? nullptr : std::make_shared<NamedParam>(param);
    return dynamic_cast<RecordingScreen*>(manager->PushScreen(type, data));
  }

  // The manager and the wheel belong to the engine, so these plain pointers are valid only until
  // the destructor resets it.
  ScreenManager* manager = nullptr;
  Platform::GameObject* wheel = nullptr;
  std::shared_ptr<Platform::AudioMixer> mixer;
  Calls calls;
  std::vector<bool> overlay;
  Platform::EventHandle overlayHandle;
};

}  // namespace

TEST_F(ScreenManagerTest, APopupCoversTheMainScreenAndHandsTheTopBackWithItsParameter) {
  RecordingScreen* profile = Push(ScreenType::ProfileScreen, "profile");
  Push(ScreenType::InfoPopup, "info");
  // The first screen begins from None. A push then ends the covered screen before the new one
  // begins, and each call names the screen on the other side of the change.
  EXPECT_EQ(calls, (Calls{"ProfileScreen.Begin(None, profile)", "ProfileScreen.End(InfoPopup)", "InfoPopup.Begin(ProfileScreen, info)"}));
  EXPECT_TRUE(profile->gameObject().activeSelf()) << "the covered screen stays open beneath";
  EXPECT_EQ(manager->CountScreen(), 1);
  EXPECT_EQ(manager->CountPopup(), 1);
  calls.clear();
  manager->PopScreen();
  // The pop mirrors the push: the popup ends first, then the profile screen begins again with the
  // parameter of its own push, which the manager has kept for it.
  EXPECT_EQ(calls, (Calls{"InfoPopup.End(ProfileScreen)", "ProfileScreen.Begin(InfoPopup, profile)"}));
  EXPECT_EQ(manager->PeekScreen(), profile);
  EXPECT_EQ(overlay, (std::vector<bool>{true})) << "the overlay is still open";
}

// A button's opener puts its screen on top of what is open, without a parameter.
TEST_F(ScreenManagerTest, AnOpenerPushesItsScreenOnTopWithoutAParameter) {
  Push(ScreenType::ProfileScreen, "profile");
  Platform::GameObject& button = Platform::GameObject::Create("InfoButton");
  auto& opener = button.AddComponent<QuillarcScreenOpener>();
  opener._screenType = ScreenType::InfoPopup;
  calls.clear();
  // The opener is given a type but no manager; it has to find the open one by itself.
  opener.OpenScreen();
  EXPECT_EQ(calls, (Calls{"ProfileScreen.End(InfoPopup)", "InfoPopup.Begin(ProfileScreen, -)"}));
  ASSERT_NE(manager->PeekScreen(), nullptr);
  EXPECT_EQ(manager->PeekScreen()->Type(), ScreenType::InfoPopup);
  EXPECT_EQ(manager->CountScreen() + manager->CountPopup(), 2);
}

TEST_F(ScreenManagerTest, TheGameFreezesWhileTheOverlayIsOpenAndGetsItsOwnTimeScaleBack) {
  // A value other than 1 tells restoring the earlier scale apart from resetting to the default.
  Platform::Time::SetTimeScale(0.5f);
  Push(ScreenType::ProfileScreen);
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
  // The time already stands at 0 here. If each push saved the current scale, this one would store
  // 0 over 0.5 and the game would stay frozen after the last pop.
  Push(ScreenType::AccountSelectionScreen);
  RecordingScreen* below = dynamic_cast<RecordingScreen*>(manager->PeekScreen());
  ASSERT_NE(below, nullptr);
  manager->PopScreen();
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f) << "one screen is still open";
  manager->PopScreen();
  EXPECT_EQ(Platform::Time::timeScale(), 0.5f) << "the value before the overlay, not 1";
  EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
  EXPECT_FALSE(manager->IsAnyScreenActive());
}

TEST_F(ScreenManagerTest, PoppingToAnotherMainScreenRunsItsEnableHandlingAgain) {
  RecordingScreen* first = Push(ScreenType::ProfileScreen);
  auto& helper = first->gameObject().AddComponent<EnableCounter>();
  Push(ScreenType::AccountSelectionScreen);
  // Taken after the second push, so that only what the pop causes is counted.
  const int enables = first->enables, helperEnables = helper.enables;
  manager->PopScreen();
  EXPECT_EQ(first->enables, enables + 1);
  EXPECT_EQ(helper.enables, helperEnables + 1) << "the whole object hears it, not only the screen";
  // An object that is already inactive cannot be switched off to trigger its enable handling, so
  // coming back to it takes the other path and has to leave it active.
  first->gameObject().SetActive(false);
  Push(ScreenType::AccountSelectionScreen);
  manager->PopScreen();
  EXPECT_TRUE(first->gameObject().activeSelf()) << "an inactive screen is activated instead";
}

TEST_F(ScreenManagerTest, ATypeWithoutConfigurationOpensNothingAndLeavesTheTimeAlone) {
  Platform::GameObject::Create("Services").AddComponent<QuillarcSdk>(ServiceCatalogue{});  // the log's console sink
  Push(ScreenType::ProfileScreen);
  Platform::Time::SetTimeScale(1.0f);
  manager->PopScreen();
  // The events true and false expected below come from the profile screen above. The failed push
  // adds none, does not freeze the time, counts as no open screen and writes one log line.
  EXPECT_EQ(manager->PushScreen(ScreenType::SeasonPassScreen), nullptr);
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_FALSE(manager->IsAnyScreenActive());
  EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
  EXPECT_EQ(Logged("No screen configuration for SeasonPassScreen"), 1u);
}

TEST_F(ScreenManagerTest, ChangingAnOpenOverlayRaisesNoEventsAndLeavesOneScreen) {
  Push(ScreenType::ProfileScreen);
  Push(ScreenType::AccountSelectionScreen);
  Push(ScreenType::InfoPopup);
  calls.clear();
  // Three screens are open at this point, two main screens and a popup, and all are replaced by
  // one.
  manager->ChangeScreen(ScreenType::Wallet, std::make_shared<NamedParam>("wallet"));
  EXPECT_EQ(overlay, (std::vector<bool>{true}));
  // The new screen begins from None although a popup was on top, so a screen cannot rely on End
  // for cleanup when the overlay is changed this way.
  EXPECT_EQ(calls, (Calls{"Wallet.Begin(None, wallet)"})) << "the closed screens get no End";
  EXPECT_EQ(manager->CountScreen() + manager->CountPopup(), 1);
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
}

TEST_F(ScreenManagerTest, ChangingAClosedOverlayOpensIt) {
  manager->ChangeScreen(ScreenType::ProfileScreen);
  EXPECT_EQ(overlay, (std::vector<bool>{true}));
}

TEST_F(ScreenManagerTest, ACachedScreenIsKeptInactiveAndReused) {
  RecordingScreen* wallet = Push(ScreenType::Wallet);
  manager->PopScreen();
  Tick();
  ASSERT_NE(Platform::Ref<RecordingScreen>(wallet).Get(), nullptr);
  EXPECT_FALSE(wallet->gameObject().activeSelf());
  // The same pointer shows that the kept instance was reopened and no second one was made from the
  // template.
  EXPECT_EQ(Push(ScreenType::Wallet), wallet);
  RecordingScreen* profile = Push(ScreenType::ProfileScreen);
  // Taken while the screen is open: the reference reads null once the object is destroyed, where
  // the plain pointer would dangle.
  Platform::Ref<RecordingScreen> profileRef(profile);
  manager->PopScreen();
  Tick();
  EXPECT_EQ(profileRef.Get(), nullptr) << "an uncached screen is destroyed when it closes";
}

TEST_F(ScreenManagerTest, DisablingLooksOnlyAtThePopupsWhileOneIsOpen) {
  Push(ScreenType::ProfileScreen);
  Push(ScreenType::InfoPopup);
  // With a popup open only the popups are searched, so this finds nothing and the profile screen
  // stays. The next call names the popup itself and removes it.
  manager->DestroyScreen(ScreenType::ProfileScreen);
  EXPECT_EQ(manager->CountScreen(), 1) << "the main stack is not searched";
  manager->DestroyScreen(ScreenType::InfoPopup);
  EXPECT_EQ(manager->CountPopup(), 0);
  EXPECT_EQ(overlay, (std::vector<bool>{true})) << "the profile screen is still open";
}

TEST_F(ScreenManagerTest, ADestroyedCachedScreenLeavesEveryStack) {
  Platform::Ref<RecordingScreen> wallet = Push(ScreenType::Wallet);
  Push(ScreenType::InfoPopup);
  // The wallet lies beneath the popup here, so it has to be taken out of the middle of what is
  // open and not from the top.
  manager->ActuallyDestroyScreen(ScreenType::Wallet);
  Tick();
  EXPECT_EQ(wallet.Get(), nullptr);
  EXPECT_EQ(manager->CountScreen(), 0) << "no stack keeps a destroyed screen";
  EXPECT_EQ(manager->CountPopup(), 1);
  // Closing the popup finds no main screen to return to, so this single pop closes the overlay and
  // raises its one false event.
  manager->PopScreen();
  EXPECT_FALSE(manager->IsAnyScreenActive());
  EXPECT_EQ(overlay, (std::vector<bool>{true, false}));
}

TEST_F(ScreenManagerTest, GetScreenAnswersNoneForATypeThatIsNotOpen) {
  // Starts as true to prove that the call writes the flag even when it finds no screen.
  bool active = true;
  EXPECT_EQ(manager->GetScreen<RecordingScreen>(ScreenType::Wallet, active), nullptr);
  EXPECT_FALSE(active);
  RecordingScreen* wallet = Push(ScreenType::Wallet);
  EXPECT_EQ(manager->GetScreen<RecordingScreen>(ScreenType::Wallet, active), wallet);
  EXPECT_TRUE(active);
  EXPECT_TRUE(manager->IsScreenActive(ScreenType::Wallet));
  EXPECT_EQ(manager->GetScreenWithInterface<RecordingScreen>(), wallet);
}

TEST_F(ScreenManagerTest, InboxCardsWaitForAnEmptyOverlayAndAHiddenBusyIndicator) {
  EXPECT_FALSE(manager->CanShowRibPopup()) << "nothing queued";
  // A card may show only when three things hold: one is queued, the wheel is hidden and no screen
  // is open. Each is broken in turn below. No frame passes in this test, so the card stays queued
  // throughout.
  manager->PushRichInboxPopup(std::make_shared<InboxMessageCard>(1));
  EXPECT_TRUE(manager->CanShowRibPopup());
  manager->ShowSpinningWheel(true);
  EXPECT_FALSE(manager->CanShowRibPopup());
  manager->ShowSpinningWheel(false);
  Push(ScreenType::ProfileScreen);
  EXPECT_FALSE(manager->CanShowRibPopup());
  manager->PopScreen();
  EXPECT_EQ(manager->PopRichInboxPopup()->id, 1);
  // An empty queue answers null, so a caller can take cards without checking the count first.
  EXPECT_EQ(manager->PopRichInboxPopup(), nullptr);
}

TEST_F(ScreenManagerTest, TheRootShowsOneQueuedCardEachTimeTheOverlayIsFree) {
  Platform::GameObject::Create("Services").AddComponent<QuillarcSdk>(ServiceCatalogue{});
  // Queued as 1, 2, 3 and taken from the end: the first free frame shows 3 and leaves two, and
  // after the popup is hidden the next one shows 2.
  for (int id : {1, 2, 3}) manager->PushRichInboxPopup(std::make_shared<InboxMessageCard>(id));
  Tick();
  ASSERT_EQ(RecordingInbox::shown.size(), 1u);
  EXPECT_EQ(RecordingInbox::shown[0]->id, 3) << "the card queued last comes first";
  auto* inbox = dynamic_cast<RecordingInbox*>(manager->PopupInbox());
  ASSERT_NE(inbox, nullptr);
  EXPECT_TRUE(inbox->contentShown);
  Tick(3);
  EXPECT_EQ(RecordingInbox::shown.size(), 1u) << "the others wait while the popup is open";
  EXPECT_EQ(manager->CountRibPopup(), 2);
  manager->HideRichInbox();
  Tick();
  EXPECT_EQ(RecordingInbox::shown.size(), 2u);
  EXPECT_EQ(RecordingInbox::shown[1]->id, 2);
}

TEST_F(ScreenManagerTest, TheHubStepClearsTheOverlayAndEntersTheHubOnce) {
  Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
  Platform::SceneManager::RegisterScene("Hub", [](Platform::Scene&) {});
  int hubLoads = 0;
  // The handler holds a reference to the local counter, so it has to be removed before the test
  // returns.
  auto loaded = Platform::SceneManager::sceneLoaded().Add([&](Platform::Scene& scene, Platform::LoadSceneMode) {
    if (scene.name() == "Hub") ++hubLoads;
  });
  Push(ScreenType::ProfileScreen);
  manager->ToHubScreen(true);
  // Sent while the first fade is still running. If it were not ignored, the count below would be
  // 2.
  manager->ToHubScreen(true);
  EXPECT_TRUE(manager->IsAnyScreenActive()) << "the fade runs first";
  Tick(3);
  EXPECT_FALSE(manager->IsAnyScreenActive());
  EXPECT_EQ(hubLoads, 1) << "the second call was ignored while the fade ran";
  manager->ToHubScreen(false);
  Tick();
  EXPECT_EQ(hubLoads, 1) << "the hub is active: no second load";
  // No ToHubScreen call follows, yet the count rises: the reset leads to the hub by itself,
  // besides forgetting the earlier entry.
  manager->ResetScreensFromBoot();
  Tick();
  EXPECT_EQ(hubLoads, 2) << "a reset from boot forgets that the hub was entered";
  Platform::SceneManager::sceneLoaded().Remove(loaded);
}

TEST_F(ScreenManagerTest, MissingMixerSnapshotsAreReportedAndLeaveTheMixerAlone) {
  // Only one of the two snapshots is taken away, and that is enough for the report.
  manager->_snapshotGame = nullptr;
  manager->ResetScreens();
  EXPECT_EQ(Logged("AUDIO ERROR: Trying to set GAME mix snapshot where there is none provided"), 1u);
}

TEST_F(ScreenManagerTest, TheRegistrationAppKeepsTheGameRunningAndHidesItsTabsInstead) {
  nlohmann::json options = RootTests::DefaultOptions();
  options["m_gameName"] = "qlarc";
  // Written before the QuillarcSdk component is added, so that the game name is in place when the
  // component starts.
  WriteAsset("QuillarcSystemOptions", options);
  Platform::GameObject::Create("Services").AddComponent<QuillarcSdk>(ServiceCatalogue{});
  auto& tabs = Platform::GameObject::Create("Tabs").AddComponent<Platform::UI::CanvasGroup>();
  manager->NavigationTabs = &tabs;
  Push(ScreenType::ProfileScreen);
  // For this game name an open overlay leaves the time scale at 1 and makes the tabs invisible and
  // unresponsive; closing it brings them back.
  EXPECT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_EQ(tabs.alpha(), 0.0f);
  EXPECT_FALSE(tabs.interactable());
  manager->PopScreen();
  EXPECT_EQ(tabs.alpha(), 1.0f);
  EXPECT_TRUE(tabs.blocksRaycasts());
}

// --- animations -------------------------------------------------------------------------------

namespace {

// A screen's controller as the editor makes it: the triggers start one-shot clips of a third of
// a second; the close clip holds its last pose.
void AddScreenAnimations(Platform::Animator& animator) {
  animator.AddState({"Hidden", 1.0f});
  // At 60 frames a second this clip lasts 20 frames and then moves on to Shown. Disappear names no
  // following state, so a closing screen stays in it.
  animator.AddState({"Appear", 0.33333334f, "", /*loop=*/false, "Shown"});
  animator.AddState({"Shown", 1.0f});
  animator.AddState({"Disappear", 0.33333334f, "", /*loop=*/false});
  animator.AddTransition({"", "Appear", "Appear"});
  animator.AddTransition({"", "Disappear", "Disappear"});
}

class AnimatedScreens : public ScreenManagerTest {
 protected:
  // Every configured type gets a controller playing at `speed`.
  void AnimateEveryScreen(float speed) {
    // Works on a copy and hands it back through the manager's setter. The inbox entry is replaced
    // as well and then makes a RecordingScreen, so inbox cards cannot be tested after this.
    std::vector<SDKScreenConfiguration> configurations = manager->_screenConfigurations;
    for (SDKScreenConfiguration& config : configurations)
      config._portrait = config._landscape = Platform::Template(
          std::string(Platform::EnumName(config._screenType)), [this, speed](Platform::GameObject& root) {
            auto& animator = root.AddComponent<Platform::Animator>();
            AddScreenAnimations(animator);
            animator.SetSpeed(speed);
            root.AddComponent<RecordingScreen>(calls);
          });
    manager->SetScreenConfigurations(std::move(configurations));
  }
  // Reads the state on the first layer; the screen must have an animator, because the pointer is
  // not checked.
  static std::string StateOf(SDKScreen& screen) {
    return screen.ScreenAnimator()->GetCurrentAnimatorStateInfo(0).name;
  }
};

}  // namespace

TEST_F(AnimatedScreens, AScreenAnimatesInOnRealTimeWhileTheGameStandsStill) {
  AnimateEveryScreen(1.0f);
  RecordingScreen* profile = Push(ScreenType::ProfileScreen);
  ASSERT_NE(profile->ScreenAnimator(), nullptr) << "found on the screen's object";
  // The template leaves the update mode alone, so this one was set while the screen opened. On
  // scaled time the animation would never move, since the open overlay holds the scale at 0.
  EXPECT_EQ(profile->ScreenAnimator()->updateMode(), Platform::AnimatorUpdateMode::UnscaledTime);
  EXPECT_EQ(Platform::Time::timeScale(), 0.0f);
  Tick();
  EXPECT_EQ(StateOf(*profile), "Appear");
  // With the tick above this makes 26 frames, about 0.43 s, which is past the third of a second
  // that Appear takes.
  Tick(25);
  EXPECT_EQ(StateOf(*profile), "Shown") << "the clip ran although scaled time stands still";
}

TEST_F(AnimatedScreens, AClosingScreenWaitsForItsAnimationInRealTimeScaledByTheControllerSpeed) {
  struct Case {
    const char* name;
    ScreenType type;
    float speed;
    float stillThereAt;   // real seconds after the pop
    float goneAt;         // negative: the cached screen stays
  };
  // The wait is the clip length times the speed. Speed 1 gives 0.33 s, between 0.25 and 0.40;
  // speed 2 gives 0.67 s, between 0.60 and 0.75; speed 0 gives no wait at all.
  const Case cases[] = {
      {"speed 1", ScreenType::ProfileScreen, 1.0f, 0.25f, 0.40f},
      {"speed 2 doubles the wait", ScreenType::ProfileScreen, 2.0f, 0.60f, 0.75f},
      {"speed 0 closes at once", ScreenType::ProfileScreen, 0.0f, 0.0f, 1.0f / 60.0f},
      {"a cached screen stays as its animation left it", ScreenType::Wallet, 1.0f, 1.0f, -1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Replaces the templates for each case, so the screen pushed next is created with this case's
    // speed.
    AnimateEveryScreen(c.speed);
    Platform::Ref<RecordingScreen> screen = Push(c.type);
    ASSERT_TRUE(screen);
    // Half a second, so that at speed 1 the opening clip has finished before the closing one
    // starts.
    Tick(30);
    manager->PopScreen();
    EXPECT_EQ(Platform::Time::timeScale(), 1.0f) << "the overlay is closed while the screen still animates";
    const int aliveFrames = static_cast<int>(c.stillThereAt * 60.0f);
    Tick(aliveFrames);
    if (c.stillThereAt > 0.0f) {
      ASSERT_TRUE(screen) << "still animating out";
      EXPECT_EQ(StateOf(*screen), "Disappear");
    }
    if (c.goneAt < 0.0f) {
      EXPECT_TRUE(screen->gameObject().activeSelf());
      // A cached screen does not go away by itself, so the case removes it to leave nothing
      // behind.
      manager->ActuallyDestroyScreen(c.type);
      Tick();
      continue;
    }
    // For speed 1 this is 24 - 15 + 1 = 10 more frames, 25 in all. The extra frame keeps the check
    // clear of the exact moment of destruction.
    Tick(static_cast<int>(c.goneAt * 60.0f) - aliveFrames + 1);
    EXPECT_FALSE(screen) << "destroyed once its animation time has passed";
  }
}

TEST_F(ScreenManagerTest, TheFadeToTheHubWaitsUntilTheVeilHasFadedOut) {
  Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
  Platform::SceneManager::RegisterScene("Hub", [](Platform::Scene&) {});
  int hubLoads = 0;
  auto loaded = Platform::SceneManager::sceneLoaded().Add([&](Platform::Scene& scene, Platform::LoadSceneMode) {
    if (scene.name() == "Hub") ++hubLoads;
  });
  Platform::GameObject& veilObject = Platform::GameObject::Create("Veil", manager->transform());
  // Inactive at first, so that the check after ToHubScreen proves the manager switched the veil
  // on.
  veilObject.SetActive(false);
  auto& veil = veilObject.AddComponent<Platform::Animator>();
  // The veil covers the screen and holds there until it is told to fade out.
  veil.AddState({"black_veil_fadein", 0.25f, "", /*loop=*/false});
  veil.AddState({"black_veil_fadeout", 0.5f, "", /*loop=*/false});
  veil.AddTransition({"black_veil_fadein", "black_veil_fadeout", "FadeOut"});
  // The profile screen pushed below freezes scaled time, and a veil running on that would never
  // finish its clips.
  veil.SetUpdateMode(Platform::AnimatorUpdateMode::UnscaledTime);
  manager->_splashAnimator = &veil;
  Push(ScreenType::ProfileScreen);

  manager->ToHubScreen(true);
  EXPECT_TRUE(veilObject.activeSelf());
  // 30 frames are 0.5 s, twice the fade-in. A manager that waited for just any finished clip would
  // already have closed the overlay.
  Tick(30);
  EXPECT_GE(veil.GetCurrentAnimatorStateInfo(0).normalizedTime, 1.0f) << "the fade-in has played through";
  EXPECT_TRUE(manager->IsAnyScreenActive()) << "only the fade-out state is waited for";
  veil.SetTrigger("FadeOut");
  Tick(24);  // 0.4 s of the 0.5 s fade-out
  EXPECT_EQ(veil.GetCurrentAnimatorStateInfo(0).name, "black_veil_fadeout");
  EXPECT_TRUE(manager->IsAnyScreenActive());
  EXPECT_EQ(hubLoads, 0) << "the fade-out has not finished";
  // Makes 34 frames since the trigger, about 0.57 s, so the 0.5 s fade-out is over and the hub
  // step has run.
  Tick(10);
  EXPECT_FALSE(manager->IsAnyScreenActive());
  EXPECT_EQ(hubLoads, 1);
  EXPECT_FALSE(veilObject.activeSelf()) << "the reset puts the veil away";
  Platform::SceneManager::sceneLoaded().Remove(loaded);
}

TEST_F(ScreenManagerTest, AVeilDestroyedDuringTheFadeStillLeadsToTheHub) {
  Platform::SceneManager::RegisterScene("Boot", [](Platform::Scene&) {});
  Platform::SceneManager::RegisterScene("Hub", [](Platform::Scene&) {});
  Platform::GameObject& veilObject = Platform::GameObject::Create("Veil");
  auto& veil = veilObject.AddComponent<Platform::Animator>();
  // At ten seconds this clip is far from over after the 10 frames below, so the manager is still
  // waiting when the veil is destroyed.
  veil.AddState({"black_veil_fadein", 10.0f, "", /*loop=*/false, "black_veil_fadeout"});
  veil.AddState({"black_veil_fadeout", 0.5f, "", /*loop=*/false});
  manager->_splashAnimator = &veil;
  Push(ScreenType::ProfileScreen);
  manager->ToHubScreen(true);
  Tick(10);
  EXPECT_TRUE(manager->IsAnyScreenActive()) << "waiting for the fade-out state";
  // The state being waited for can no longer arrive. The wait has to end with the veil, or the
  // overlay would stay open for good.
  Platform::Object::Destroy(&veilObject);
  Tick(3);
  EXPECT_FALSE(manager->IsAnyScreenActive());
}
