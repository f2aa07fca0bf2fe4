// The states outside a race, driven through the game flow: the hub's sounds and hand-over,
// matchmaking's set-up and its one time-out per entry, the garage's tabs and picks and the
// ways out of it, the unlock reveal that has nothing to show, and the boot splash.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "GameCoreFixture.hpp"
#include "game/core/boot/SplashFadeFromWhite.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/states/GarageState.hpp"
#include "game/core/states/MatchMakingState.hpp"
#include "game/core/states/UnlockState.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;
using SKV::States::GarageType;

namespace {

class Audio : public FakeAudioManager {
 public:
  void PlayMusic(const std::string& name) override { music.push_back(name); }
  void StopSound(ESoundName name) override { stopped.push_back(name); }
  std::vector<std::string> music;
  std::vector<ESoundName> stopped;
};

class Races : public GameSystem<INoListener>, public IRaceManager {
 public:
  void Timeout(TimeoutReason reason) override { timeouts.push_back(reason); }
  bool GetHasPlayedGame() const override { return hasPlayed; }
  void SetHasPlayedGame(bool value) override { hasPlayed = value; }
  std::vector<TimeoutReason> timeouts;
  bool hasPlayed = true;
};

class Levels : public FakeLevelManager {
 public:
  void UnloadCurrentLevel() override { ++unloads; }
  int unloads = 0;
};

class Network : public FakeNetworkManager {
 public:
  void ConnectToPhotonLobby() override { ++lobbyJoins; }
  float TimeoutTime() const override { return 3.0f; }
  int lobbyJoins = 0;
};

class Cosmetics : public GameSystem<INoListener>, public ICosmeticManager {
 public:
  std::string GetRandomAvatarId() override { return "avatar"; }
  std::optional<std::string> PeekForgeUnlock() const override { return queued; }
  std::optional<std::string> queued;
};

class MenuStateTest : public GameCoreFixture {
 protected:
  void SetUp() override {
    Register("AudioManager", audio);
    Register("TransitionManager", transition);
    Register("RaceManager", races);
    Register("LevelManager", levels);
    Register("NetworkManager", network);
    Register("CosmeticManager", cosmetics);
    Boot();
  }
  template <typename T>
  void Register(const char* slot, T*& made) {
    GameSystemFactory::Register(slot, [&made] {
      auto system = std::make_unique<T>();
      made = system.get();
      return system;
    });
  }
  std::size_t Count(const std::vector<ESoundName>& sounds, ESoundName name) const {
    return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), name));
  }
  States::GarageState& Garage() { return states->MenusMainState().Garage(); }
  void TickFor(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

  Audio* audio = nullptr;
  FakeTransitionManager* transition = nullptr;
  Races* races = nullptr;
  Levels* levels = nullptr;
  Network* network = nullptr;
  Cosmetics* cosmetics = nullptr;
};

TEST_F(MenuStateTest, TheHubStartsItsAmbienceAndMusicClearsTheCoverAndStopsTheAmbienceWhenLeft) {
  transition->covered = true;
  states->ChangeState(EMenusState::Hub);
  EXPECT_EQ(Count(audio->sounds, ESoundName::amb_garage_sfx_rnd), 1u);
  EXPECT_EQ(Count(audio->sounds, ESoundName::amb_garage_lp), 1u);
  EXPECT_EQ(audio->music, std::vector<std::string>{"music_Skvgame_menu"});
  EXPECT_FALSE(transition->covered);
  EXPECT_FALSE(races->hasPlayed);
  states->ChangeState(EMenusState::Garage);
  EXPECT_EQ(Count(audio->stopped, ESoundName::amb_garage_sfx_rnd), 1u);
  EXPECT_EQ(Count(audio->stopped, ESoundName::amb_garage_lp), 1u);
}

TEST_F(MenuStateTest, MatchmakingSetsUpItsWaitAndTimesOutOncePerEntry) {
  states->ChangeState(EMenusState::Hub);
  states->ChangeState(SKV::MainState::MatchMaking);
  EXPECT_EQ(levels->unloads, 1);
  EXPECT_EQ(network->lobbyJoins, 1);
  EXPECT_EQ(audio->music.back(), "music_Skvgame_lobby");
  TickFor(2.9f);
  EXPECT_TRUE(races->timeouts.empty());
  TickFor(0.2f);
  ASSERT_EQ(races->timeouts, std::vector<TimeoutReason>{TimeoutReason::JoinGameTimeout});
  TickFor(5.0f);
  EXPECT_EQ(races->timeouts.size(), 1u) << "once per entry";
  states->ChangeState(EMenusState::Hub);
  states->ChangeState(SKV::MainState::MatchMaking);
  TickFor(3.1f);
  EXPECT_EQ(races->timeouts.size(), 2u) << "a new entry counts again";
}

TEST_F(MenuStateTest, TheGaragePicksTheEquippedItemsAndNoEmoteOnEntryAndAgainOnEachTabChange) {
  auto& equipped = profile->GetEquippedCosmetics();
  equipped.Ship = ShipItem::SHIP::UFO;
  states->ChangeState(EMenusState::Garage);
  Tick();
  auto& garage = Garage();
  EXPECT_EQ(garage.CurrentGarage().Value(), GarageType::Character);
  EXPECT_EQ(garage.SelectedShip().Value(), ShipItem::SHIP::UFO);
  EXPECT_EQ(garage.SelectedEmote().Value(), EmoteItem::EMOTE::None);

  garage.CurrentGarage().SetValue(GarageType::Emote);
  garage.SelectedEmote().SetValue(EmoteItem::EMOTE::PellowAngry);
  garage.SelectedShip().SetValue(ShipItem::SHIP::BIRD);
  garage.CurrentGarage().SetValue(GarageType::Ship);
  EXPECT_EQ(garage.SelectedEmote().Value(), EmoteItem::EMOTE::None) << "leaving the emote tab drops the emote";
  EXPECT_EQ(garage.SelectedShip().Value(), ShipItem::SHIP::UFO) << "a new tab starts from the equipped ship";

  garage.SelectedEmote().SetValue(EmoteItem::EMOTE::PellowAngry);
  garage.CurrentGarage().SetValue(GarageType::Trail);
  EXPECT_EQ(garage.SelectedEmote().Value(), EmoteItem::EMOTE::PellowAngry) << "only the emote tab's own pick goes";
}

TEST_F(MenuStateTest, TheGarageClearsTheCoverOnlyOnceItsScreenIsUp) {
  transition->covered = true;
  states->ChangeState(EMenusState::Garage);
  Tick(3);
  EXPECT_TRUE(transition->covered);
  Garage().SetGarageScreenLoaded(true);
  Tick();
  EXPECT_FALSE(transition->covered);
  EXPECT_TRUE(Garage().IsReadyToShow());
  EXPECT_EQ(transition->clearRequests, 1);
  Tick(3);
  EXPECT_EQ(transition->clearRequests, 1);
}

TEST_F(MenuStateTest, TheGarageIsLeftForTheHubByItsButtonOrTheBackKeyButOnlyFromTheGarage) {
  struct Case {
    const char* how;
    std::function<void(States::GarageState&)> leave;
    bool leaves;
  };
  int popup = 0;
  const std::vector<Case> cases = {
      {"leave button", [](States::GarageState& g) { g.LeaveGarage(); }, true},
      {"back key", [](States::GarageState& g) { g.OnBackButtonPressed(nullptr); }, true},
      {"back key that closed a popup", [&](States::GarageState& g) { g.OnBackButtonPressed(&popup); }, false},
  };
  for (const Case& c : cases) {
    states->ChangeState(EMenusState::Garage);
    c.leave(Garage());
    transition->FinishCover();
    EXPECT_EQ(states->GetCurrentState(), c.leaves ? EnumValue(EMenusState::Hub) : EnumValue(EMenusState::Garage))
        << c.how;
  }
  states->ChangeState(EMenusState::Hub);
  const int covers = transition->coverRequests;
  Garage().LeaveGarage();
  EXPECT_EQ(transition->coverRequests, covers) << "from the hub the garage's button does nothing";
}

TEST_F(MenuStateTest, AnUnlockWithNothingToRevealGoesStraightToTheGarageWithTheBackKeyOn) {
  states->ChangeState(EMenusState::Unlock);
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Garage));
  EXPECT_TRUE(ui->backButtonEnabled) << "the garage's back key works";
}

TEST_F(MenuStateTest, AnUnlockWithAnItemStaysToRevealTheDecodedItem) {
  cosmetics->queued = "ship%3Aufo%20gold";
  states->ChangeState(EMenusState::Unlock);
  auto& unlock = states->MenusMainState().Unlock();
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Unlock));
  EXPECT_EQ(unlock.UnlockedItemId(), std::optional<std::string>("ship:ufo gold"));
  EXPECT_FALSE(ui->backButtonEnabled) << "no way back while the reveal plays";
  unlock.RevealFinished();
  EXPECT_TRUE(ui->backButtonEnabled);
}

// --- the boot splash -----------------------------------------------------------------------------

TEST_F(MenuStateTest, TheSplashStartsTheGameOnceAfterTwoSecondsWithEveryManagerReady) {
  SignIn("racer-1");
  for (int i = 0; i < 60 && !root->AllManagersFullyInitialized(); ++i) Tick();
  ASSERT_TRUE(root->AllManagersFullyInitialized());
  onboarding->CompleteState(OnboardingState::FirstTutorialRace);
  Platform::GameObject& object = Platform::GameObject::Create("Splash");
  auto& group = object.AddComponent<Platform::UI::CanvasGroup>();
  auto& splash = object.AddComponent<SplashFadeFromWhite>();
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "white at first";
  Tick();
  EXPECT_EQ(splash.State(), SplashScreenState::Intro);
  transition->FinishCover();
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_EQ(splash.State(), SplashScreenState::Outro);
  const int coversBefore = transition->coverRequests;
  while (splash.LoadingTimer() < 1.95f) Tick();
  EXPECT_EQ(transition->coverRequests, coversBefore) << "not before two seconds";
  Tick(5);
  EXPECT_EQ(splash.State(), SplashScreenState::Done);
  EXPECT_EQ(transition->coverRequests, coversBefore + 1) << "the game starts behind the cover, once";
  Tick(60);
  EXPECT_EQ(transition->coverRequests, coversBefore + 1);
}

}  // namespace
