// The services layer's real overlay screen stack seen from the game: while one of its
// screens is open the game's time stands still, its music and effects are silent and the
// back key is left to the overlay; when the last one closes everything comes back.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "game/core/player/SettingsManager.hpp"
#include "game/presentation/audio/AudioManager.hpp"
#include "game/ui/UITestSupport.hpp"
#include "game/ui/framework/TemplateParts.hpp"
#include "game/ui/framework/UITemplates.hpp"
#include "game/ui/popups/PopupStack.hpp"
#include "game/ui/popups/UIPopupBase.hpp"
#include "kit/audio/AudioManager.hpp"
#include "platform/engine/audio/AudioMixer.hpp"
#include "platform/engine/scenes/SceneManager.hpp"
#include "quillarc/root/IScreenManager.hpp"
#include "quillarc/root/ScreenManager.hpp"

namespace UITests {
namespace {

using Quillarc::ScreenType;
using SKV::Managers::UIPopups;

// Drives a real ScreenManager beside a booted game and measures what an open screen does to the
// game's clock, its mixer and its back key. The fixture builds the overlay first, then the game,
// then runs one frame, so a test starts with both in place. Tests push and pop through `screens`,
// then read scaled time with GameTimeOver and group volumes with Level. The listener records the
// back presses that reach the interface manager, so an empty list after a press means the overlay
// kept the key from the game.
class BackListener : public SKV::Managers::IUIManagerListener {
 public:
  void OnBackButtonPressed(SKV::UI::UIElement* popped) override { heard.push_back(popped); }
  std::vector<SKV::UI::UIElement*> heard;
};

class ServicesOverlayTest : public EngineTest {
 protected:
  // The overlay is built before the game boots, so it is already there when the managers come up.
  // Ducking is set to 1 so that an undisturbed group reads 0 dB, the level the tests compare with.
  ServicesOverlayTest() {
    BuildOverlay();
    BootGame();
    audio->SetVolumeDuckingMultiplier(1.0f);
    ui->AddListener(&back);
    Tick();
  }
  // The listener is a member of the fixture and is registered by address, so it has to be taken
  // off before it is destroyed.
  ~ServicesOverlayTest() override { ui->RemoveListener(&back); }

  void BuildOverlay() {
    Platform::GameObject& object = Platform::GameObject::Create("QuillarcOverlay");
    // The object stays off until the configurations are assigned, so the manager is first switched
    // on with its full list of screens.
    object.SetActive(false);
    screens = &object.AddComponent<Quillarc::ScreenManager>();
    screens->_screenConfigurations = {Config(ScreenType::ProfileScreen, false), Config(ScreenType::InfoPopup, true)};
    object.SetActive(true);
  }
  static Quillarc::SDKScreenConfiguration Config(ScreenType type, bool popup) {
    Quillarc::SDKScreenConfiguration config;
    config._screenType = type;
    config._isPopup = popup;
    // One template serves both orientations, so the tests do not depend on the shape of the test
    // display.
    config._portrait = config._landscape = Platform::Template(std::string(Platform::EnumName(type)),
                                                              [](Platform::GameObject& root) {
                                                                root.AddComponent<Quillarc::SDKScreen>();
                                                              });
    return config;
  }

  void BootGame() {
    Platform::GameObject::Create("AudioEngine").AddComponent<Tessarine::Audio::AudioManager>();
    SKV::Managers::GameSystemFactory::Register("SKV.Managers.SettingsManager",
                                               [] { return std::make_unique<SKV::Managers::SettingsManager>(); });
    SKV::Managers::AudioManager::Register();
    SKV::UI::UITemplates::Register(Platform::Template("TestPopup", [](Platform::GameObject& o) {
      SKV::UI::TemplateParts::Fill(o);
      o.AddComponent<SKV::UI::UIPopupBase>();
    }));
    SKV::UI::RegisterInterface();
    // Comes after the real settings, audio and interface registrations, so that placeholders fill
    // just the places still empty, and before the GameManager below is created.
    SKV::Managers::PlaceholderGameSystem::RegisterForMissingManagers();
    SKV::GameManagerConfig config;
    // The name must match the template registered above. Settings and credits share it, as these
    // tests need a popup that opens and closes, not its contents.
    config.UIManagerConfig.SettingsPopup = "TestPopup";
    config.UIManagerConfig.CreditsPopup = "TestPopup";
    auto assets = std::make_shared<SKV::AudioManagerAssets>();
    mixer = Platform::AudioMixer::Create("GameMixer");
    auto music = mixer->AddGroup("Music", *mixer->master());
    auto sfx = mixer->AddGroup("SFX", *mixer->master());
    // These exposed names are what Level asks for. Each one leads to the volume of one group under
    // Master, so music and effects can be read apart.
    mixer->ExposeParameter("MUSVol", "Master/Music:Volume");
    mixer->ExposeParameter("SFXVol", "Master/SFX:Volume");
    // The fixture keeps its own shared reference to the mixer, so Level reads the very mixer the
    // audio manager was given.
    assets->MixerData.BindSnapshots(mixer);
    config.AudioManagerConfig.Assets = std::move(assets);
    Platform::GameObject::Create("GameManager")
        .AddComponent<SKV::GameManager>(SKV::GameManager::kDefaultFirstScene, std::move(config));
    // The managers can be fetched only once the GameManager component exists. The fixture borrows
    // these pointers and does not delete them.
    audio = SKV::GameManager::Get<SKV::Managers::AudioManager>();
    ui = SKV::GameManager::Get<SKV::Managers::UIManager>();
    ASSERT_NE(audio, nullptr);
    ASSERT_NE(ui, nullptr);
  }

  float Level(const char* exposed) const {
    // Starts at 1, which is neither of the levels the tests expect (0 and -80), so a failed read
    // cannot pass for a match.
    float value = 1.0f;
    EXPECT_TRUE(mixer->GetFloat(exposed, value)) << exposed;
    return value;
  }
  // The scaled game time that passes over some frames.
  float GameTimeOver(int frames) {
    // Frames keep running while the game is stopped; only the scaled clock stands still. With a
    // time scale of 0 the difference is therefore 0 however many frames pass.
    const float before = Platform::Time::time();
    Tick(frames);
    return Platform::Time::time() - before;
  }
  // The press and the release each get a frame of their own, so a second call counts as a new
  // press and not as a key still held.
  void PressBack() {
    Platform::Keyboard::Press(Platform::Key::Escape);
    Tick();
    Platform::Keyboard::Release(Platform::Key::Escape);
    Tick();
  }

  Quillarc::ScreenManager* screens = nullptr;
  SKV::Managers::AudioManager* audio = nullptr;
  SKV::Managers::UIManager* ui = nullptr;
  std::shared_ptr<Platform::AudioMixer> mixer;
  BackListener back;
};

TEST_F(ServicesOverlayTest, AScreenTornDownByASceneLoadGivesTheTimeAndSoundBack) {
  // The Ref turns false once its screen is destroyed, which lets the test ask about the screen
  // after the load without touching a dead object.
  const Platform::Ref<Quillarc::SDKScreen> open(screens->PushScreen(ScreenType::ProfileScreen));
  ASSERT_TRUE(open);
  ASSERT_FLOAT_EQ(GameTimeOver(3), 0.0f);
  ASSERT_FLOAT_EQ(Level("MUSVol"), -80.0f);

  Platform::SceneManager::RegisterScene("Elsewhere", [](Platform::Scene&) {});
  // Nothing pops the screen here: the scene load destroys it. The manager itself outlives the
  // load, since it is asked again below, and it has to notice the loss and give back time and
  // sound without a PopScreen call.
  Platform::SceneManager::LoadScene("Elsewhere");
  Tick(2);
  ASSERT_FALSE(open) << "the screen lived in the scene that went";
  EXPECT_FALSE(screens->IsAnyScreenActive());
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_GT(GameTimeOver(3), 0.0f);
  EXPECT_FLOAT_EQ(Level("MUSVol"), 0.0f);
  EXPECT_FLOAT_EQ(Level("SFXVol"), 0.0f);
}

TEST_F(ServicesOverlayTest, TheGameFindsTheServicesOverlayAsItsScreenManager) {
  EXPECT_EQ(Quillarc::IScreenManager::Instance(), screens);
}

TEST_F(ServicesOverlayTest, AnOpenScreenStopsTheGamesTimeAndSoundUntilTheLastOneCloses) {
  ASSERT_GT(GameTimeOver(3), 0.0f);
  ASSERT_FLOAT_EQ(Level("MUSVol"), 0.0f);

  screens->PushScreen(ScreenType::ProfileScreen);
  // The popup goes on top of the profile screen, so the first pop takes the popup and leaves one
  // screen open. Time and sound must hang on the stack being empty, not on a single close: two
  // open, one open (still 0 and -80 dB), none open (scale 1 and 0 dB).
  screens->PushScreen(ScreenType::InfoPopup);
  EXPECT_FLOAT_EQ(GameTimeOver(3), 0.0f);
  EXPECT_FLOAT_EQ(Level("MUSVol"), -80.0f);
  EXPECT_FLOAT_EQ(Level("SFXVol"), -80.0f);

  screens->PopScreen();
  EXPECT_FLOAT_EQ(GameTimeOver(3), 0.0f) << "a main screen is still open";
  EXPECT_FLOAT_EQ(Level("MUSVol"), -80.0f);

  screens->PopScreen();
  // Read before another frame runs, so the time scale has to be back as soon as the last pop
  // returns.
  EXPECT_FLOAT_EQ(Platform::Time::timeScale(), 1.0f);
  EXPECT_GT(GameTimeOver(3), 0.0f);
  EXPECT_FLOAT_EQ(Level("MUSVol"), 0.0f);
  EXPECT_FLOAT_EQ(Level("SFXVol"), 0.0f);
}

TEST_F(ServicesOverlayTest, ResettingTheOverlayGivesTheGameItsTimeAndSoundBack) {
  screens->PushScreen(ScreenType::ProfileScreen);
  Tick();
  ASSERT_FLOAT_EQ(Level("MUSVol"), -80.0f);
  // Resetting is a second way to empty the stack and must release the game just as popping does.
  screens->ResetScreens();
  EXPECT_GT(GameTimeOver(3), 0.0f);
  EXPECT_FLOAT_EQ(Level("MUSVol"), 0.0f);
}

TEST_F(ServicesOverlayTest, ThePopupStackLeavesTheBackKeyToAnOpenOverlay) {
  ui->ShowPopup(UIPopups::Settings);
  Tick();
  SKV::UI::PopupStack* stack = ui->GetPopupStack();
  ASSERT_EQ(stack->ActivePopupCount(), 1);

  screens->PushScreen(ScreenType::InfoPopup);
  // With the overlay open this press must neither reach the listener nor close the settings popup
  // beneath, so the count stays at 1.
  PressBack();
  EXPECT_TRUE(back.heard.empty());
  EXPECT_EQ(stack->ActivePopupCount(), 1);

  screens->PopScreen();
  PressBack();
  // Exactly one press is heard in all: the one made after the overlay closed. A 2 here would mean
  // the earlier press had been kept and delivered late.
  ASSERT_EQ(back.heard.size(), 1u);
  EXPECT_EQ(stack->ActivePopupCount(), 0);
}

}  // namespace
}  // namespace UITests
