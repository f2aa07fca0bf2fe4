// The states outside a race, driven through the game flow: the hub's sounds and hand-over, its
// season-pass prompt and friends' greeting, matchmaking's set-up and its one time-out per
// entry, the garage's tabs and picks and the ways out of it, the unlock reveal that has
// nothing to show, and the boot splash.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "GameCoreFixture.hpp"
#include "game/core/boot/SplashFadeFromWhite.hpp"
#include "game/core/managers/ICosmeticManager.hpp"
#include "game/core/managers/IFriendMessages.hpp"
#include "game/core/managers/ILocalizationManager.hpp"
#include "game/core/managers/IRaceManager.hpp"
#include "game/core/states/GarageState.hpp"
#include "game/core/states/IGarageDisplay.hpp"
#include "game/core/states/HubState.hpp"
#include "game/core/managers/IFirstTimeFlowPopup.hpp"
#include "game/core/managers/IMainMenuScreen.hpp"
#include "game/core/states/MatchMakingState.hpp"
#include "game/core/states/UnlockState.hpp"
#include "platform/engine/core/Behaviour.hpp"
#include "platform/engine/core/Console.hpp"
#include "platform/engine/core/GameObject.hpp"
#include "platform/engine/ui/CanvasGroup.hpp"
#include "quillarc/root/ScreenManager.hpp"
#include "quillarc/root/SDKScreen.hpp"
#include "quillarc/seasonpass/ISeasonPassSystemV2.hpp"

using namespace SKV;
using namespace SKV::Managers;
using namespace GameCoreTests;
using SKV::States::GarageType;

namespace {

// Records the music started and the sounds stopped. The sounds started are read from the base
// class's own list, sounds.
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
  TimeoutReason PendingTimeoutReason() const override { return pending; }
  TimeoutReason pending = TimeoutReason::None;
  bool GetHasPlayedGame() const override { return hasPlayed; }
  void SetHasPlayedGame(bool value) override { hasPlayed = value; }
  std::vector<TimeoutReason> timeouts;
  // Starts as true so that the hub's reset to false on entry can be seen.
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
  // The wait matchmaking gives a join, in seconds. The time-out test steps to just below it and
  // then just past it, so its steps have to change along with this number.
  float TimeoutTime() const override { return 3.0f; }
  int lobbyJoins = 0;
};

class Cosmetics : public GameSystem<INoListener>, public ICosmeticManager {
 public:
  std::string GetRandomAvatarId() override { return "avatar"; }
  // Peek leaves the id in the queue, while TakeForgeUnlock hands it over and empties the queue in
  // one go. Tests look at queued afterwards to tell whether the item was taken.
  std::optional<std::string> PeekForgeUnlock() const override { return queued; }
  // The catalogue knows the items of `known`.
  std::shared_ptr<const UnlockItemBase> GetItemWithTessarineID(const std::string& id) const override {
    // Prepared items come first, since they carry a type and a locked state. An id listed in known
    // gets a fresh ShipItem with nothing but its id set, and any other id gives null, as for an
    // item the catalogue lacks.
    if (auto found = items.find(id); found != items.end()) return found->second;
    if (std::find(known.begin(), known.end(), id) == known.end()) return nullptr;
    auto item = std::make_shared<ShipItem>();
    item->tessarineItemID = id;
    return item;
  }
  std::optional<std::string> TakeForgeUnlock() override { return std::exchange(queued, std::nullopt); }
  bool HasRetrievedInventory() const override { return retrieved; }
  Platform::Event<>* UnlocksUpdated() override { return &unlocksUpdated; }
  std::optional<std::string> queued;
  std::vector<std::string> known;
  std::map<std::string, std::shared_ptr<const UnlockItemBase>> items;
  bool retrieved = true;
  Platform::Event<> unlocksUpdated;
};

class MenuStateTest : public GameCoreFixture {
 protected:
  // The factories have to be in place before Boot, because it is during Boot that they run and
  // fill the pointers below. A class that derives from this fixture and adds managers must do so
  // before it calls this method.
  void SetUp() override {
    Register("AudioManager", audio);
    Register("TransitionManager", transition);
    Register("RaceManager", races);
    Register("LevelManager", levels);
    Register("NetworkManager", network);
    Register("CosmeticManager", cosmetics);
    Boot();
  }
  // Registers a factory that makes a T and stores its address in the fixture's own pointer. The
  // capture refers to the member passed in and not to the parameter, so it still holds after this
  // method has returned. The root owns the manager; the pointer only watches it.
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
  // Turns seconds into frames at 60 a second. Adding 0.5 rounds to the nearest frame, so that 2.9
  // seconds is 174 frames even if the product falls slightly short of it.
  void TickFor(float seconds) { Tick(static_cast<int>(seconds * 60.0f + 0.5f)); }

  // Null until Boot has run the factories, and not owned by the fixture.
  Audio* audio = nullptr;
  FakeTransitionManager* transition = nullptr;
  Races* races = nullptr;
  Levels* levels = nullptr;
  Network* network = nullptr;
  Cosmetics* cosmetics = nullptr;
};

TEST_F(MenuStateTest, TheHubStartsItsAmbienceAndMusicClearsTheCoverAndStopsTheAmbienceWhenLeft) {
  // Covers the screen by hand, as if a transition had led here, so that the hub's clearing of it
  // can be seen.
  transition->covered = true;
  states->ChangeState(EMenusState::Hub);
  EXPECT_EQ(Count(audio->sounds, ESoundName::amb_garage_sfx_rnd), 1u);
  EXPECT_EQ(Count(audio->sounds, ESoundName::amb_garage_lp), 1u);
  EXPECT_EQ(audio->music, std::vector<std::string>{"music_Skvgame_menu"});
  EXPECT_FALSE(transition->covered);
  EXPECT_FALSE(races->hasPlayed);
  // Leaving the hub is what stops the two ambience sounds; the change of state does it within the
  // call.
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
  // 2.9 seconds is 174 frames, just short of the 3-second limit. The 12 frames that follow bring
  // the wait to 3.1 seconds and past it.
  TickFor(2.9f);
  EXPECT_TRUE(races->timeouts.empty());
  TickFor(0.2f);
  ASSERT_EQ(races->timeouts, std::vector<TimeoutReason>{TimeoutReason::JoinGameTimeout});
  TickFor(5.0f);
  EXPECT_EQ(races->timeouts.size(), 1u) << "once per entry";
  // Goes back to the hub first so that matchmaking is really entered again. That starts the wait
  // from zero and allows one more time-out, which comes within the 186 frames below.
  states->ChangeState(EMenusState::Hub);
  states->ChangeState(SKV::MainState::MatchMaking);
  TickFor(3.1f);
  EXPECT_EQ(races->timeouts.size(), 2u) << "a new entry counts again";
}

TEST_F(MenuStateTest, TheGaragePicksTheEquippedItemsAndNoEmoteOnEntryAndAgainOnEachTabChange) {
  // A reference into the profile, so the ship set through it is what the garage reads as equipped.
  auto& equipped = profile->GetEquippedCosmetics();
  equipped.Ship = ShipItem::SHIP::UFO;
  states->ChangeState(EMenusState::Garage);
  Tick();
  auto& garage = Garage();
  EXPECT_EQ(garage.CurrentGarage().Value(), GarageType::Character);
  EXPECT_EQ(garage.SelectedShip().Value(), ShipItem::SHIP::UFO);
  EXPECT_EQ(garage.SelectedEmote().Value(), EmoteItem::EMOTE::None);

  // Picks an emote and another ship on the emote tab, then moves to the ship tab. The move drops
  // both picks: the emote falls back to None and the ship to the equipped UFO.
  garage.CurrentGarage().SetValue(GarageType::Emote);
  garage.SelectedEmote().SetValue(EmoteItem::EMOTE::PellowAngry);
  garage.SelectedShip().SetValue(ShipItem::SHIP::BIRD);
  garage.CurrentGarage().SetValue(GarageType::Ship);
  EXPECT_EQ(garage.SelectedEmote().Value(), EmoteItem::EMOTE::None) << "leaving the emote tab drops the emote";
  EXPECT_EQ(garage.SelectedShip().Value(), ShipItem::SHIP::UFO) << "a new tab starts from the equipped ship";

  // This emote is set while the ship tab is open, so the move to the trail tab does not count as
  // leaving the emote tab and the pick stays.
  garage.SelectedEmote().SetValue(EmoteItem::EMOTE::PellowAngry);
  garage.CurrentGarage().SetValue(GarageType::Trail);
  EXPECT_EQ(garage.SelectedEmote().Value(), EmoteItem::EMOTE::PellowAngry) << "only the emote tab's own pick goes";
}

// A forged item the garage has not shown yet opens its tab once the garage is up, picked when
// the player owns it; the id is taken off the queue whatever it names.
TEST_F(MenuStateTest, TheGarageOpensOnAForgedItemsTabAndPicksItWhenOwned) {
  auto ship = std::make_shared<ShipItem>();
  ship->type = ShipItem::SHIP::BIRD;
  auto trail = std::make_shared<TrailItem>();
  trail->type = TrailItem::TRAIL::BLUE_DK;
  // Marks the trail as not owned. The garage should open its tab but leave the equipped trail
  // picked, whereas the ship keeps its default state and is picked.
  trail->unlocked = false;
  // The third id used below, "gone_item", is in neither items nor known, so its lookup gives null:
  // the garage stays on the Character tab, yet the id still leaves the queue.
  cosmetics->items = {{"ship_bird", ship}, {"trail_blue", trail}};
  profile->GetEquippedCosmetics().Ship = ShipItem::SHIP::UFO;
  struct Case {
    const char* id;
    GarageType tab;
    ShipItem::SHIP pickedShip;
    TrailItem::TRAIL pickedTrail;
  };
  // Read before the cases run, because none of them is expected to change the picked trail,
  // whatever the profile starts with.
  const TrailItem::TRAIL equippedTrail = profile->GetEquippedCosmetics().Trail;
  const Case cases[] = {
      {"ship_bird", GarageType::Ship, ShipItem::SHIP::BIRD, equippedTrail},
      {"trail_blue", GarageType::Trail, ShipItem::SHIP::UFO, equippedTrail},
      {"gone_item", GarageType::Character, ShipItem::SHIP::UFO, equippedTrail},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    // Each case starts from the hub so that the change to the garage is a new entry, with its tab
    // and picks set afresh.
    states->ChangeState(EMenusState::Hub);
    cosmetics->queued = c.id;
    states->ChangeState(EMenusState::Garage);
    // Entering is not enough: the queued item is handled once the screen is reported as loaded and
    // a frame has run.
    Garage().SetGarageScreenLoaded(true);
    Tick();
    EXPECT_FALSE(cosmetics->queued) << "taken off the queue";
    EXPECT_EQ(Garage().CurrentGarage().Value(), c.tab);
    EXPECT_EQ(Garage().SelectedShip().Value(), c.pickedShip) << "the pick outlives the change of tab";
    EXPECT_EQ(Garage().SelectedTrail().Value(), c.pickedTrail) << "a locked item is shown, not picked";
  }

  // Before the unlocks follow the inventory nothing is taken; their update brings the item.
  states->ChangeState(EMenusState::Hub);
  // With the inventory not yet retrieved the id must stay queued, since whether the player owns
  // the item is not known at this point.
  cosmetics->retrieved = false;
  cosmetics->queued = "ship_bird";
  states->ChangeState(EMenusState::Garage);
  Garage().SetGarageScreenLoaded(true);
  Tick();
  EXPECT_TRUE(cosmetics->queued);
  EXPECT_EQ(Garage().CurrentGarage().Value(), GarageType::Character);
  cosmetics->retrieved = true;
  // The garage reacts to the event inside this call, so the tab and the pick are checked without
  // another Tick.
  cosmetics->unlocksUpdated.Invoke();
  EXPECT_EQ(Garage().CurrentGarage().Value(), GarageType::Ship);
  EXPECT_EQ(Garage().SelectedShip().Value(), ShipItem::SHIP::BIRD);

  // Once the garage is left its unlocks' subscription goes with it.
  states->ChangeState(EMenusState::Hub);
  // The id was taken just before, so it is queued again. Since the garage is no longer open, the
  // event must leave it where it is.
  cosmetics->queued = "ship_bird";
  cosmetics->unlocksUpdated.Invoke();
  EXPECT_TRUE(cosmetics->queued);
}

TEST_F(MenuStateTest, TheGarageClearsTheCoverOnlyOnceItsScreenIsUp) {
  transition->covered = true;
  states->ChangeState(EMenusState::Garage);
  // Frames alone do not lift the cover; the garage waits for its screen however many of them pass.
  Tick(3);
  EXPECT_TRUE(transition->covered);
  Garage().SetGarageScreenLoaded(true);
  Tick();
  EXPECT_FALSE(transition->covered);
  EXPECT_TRUE(Garage().IsReadyToShow());
  EXPECT_EQ(transition->clearRequests, 1);
  Tick(3);
  // The request to clear is made once and not repeated in each later frame.
  EXPECT_EQ(transition->clearRequests, 1);
}

// The scene's 3D stand, as the garage state drives it.
class FakeGarageDisplay : public Platform::Behaviour, public States::IGarageDisplay {
 public:
  // A null state means the garage lets go of the stand. Both cases go into the same list as the
  // other calls, so the tests can check the order across the different methods.
  void SetGarageState(States::GarageState* state) override {
    following = state;
    calls.push_back(state ? "follow" : "let go");
    if (state) tabWhenFollowed = state->CurrentGarage().Value();
  }
  void SetSpinningModelRaycastsActive(bool active) override {
    spins = active;
    calls.push_back(active ? "spin on" : "spin off");
  }
  void ShowGarage(GarageType tab) override { calls.push_back("show " + Platform::EnumName(tab)); }
  void SetIfItemsDisplayUnlockedState(bool on) override { calls.push_back(on ? "mark locked" : "mark nothing"); }
  void UpdateVisualsForLockedItems() override { calls.push_back("refresh locked"); }
  void EngineSoundHandler(bool active) override { calls.push_back(active ? "engine on" : "engine off"); }

  States::GarageState* following = nullptr;
  GarageType tabWhenFollowed = GarageType::Character;
  bool spins = false;
  std::vector<std::string> calls;
};

TEST_F(MenuStateTest, TheGarageHoldsTheScenesStandWhileOpenAndQuietsItWhenLeft) {
  // The stand has to be in the scene before the garage is entered, because the garage looks for it
  // on entry.
  auto& display = Platform::GameObject::Create("GarageStand").AddComponent<FakeGarageDisplay>();
  states->ChangeState(EMenusState::Garage);
  EXPECT_EQ(display.following, &Garage());
  EXPECT_EQ(Garage().GarageDisplay(), &display);
  EXPECT_TRUE(display.spins) << "the model turns under the finger";
  EXPECT_EQ(display.calls, (std::vector<std::string>{"follow", "mark locked", "spin on"}));

  // The three calls so far belong to the entry. The locked-item refresh and the display of the tab
  // wait for the loaded screen and bring the total to five, where it stays.
  Tick(3);
  EXPECT_EQ(display.calls.size(), 3u) << "nothing more before the screen is up";
  Garage().SetGarageScreenLoaded(true);
  Tick();
  EXPECT_EQ(display.calls, (std::vector<std::string>{"follow", "mark locked", "spin on", "refresh locked",
                                                     "show Character"}));
  Tick(3);
  EXPECT_EQ(display.calls.size(), 5u) << "shown once";

  // Cleared so that the list holds just the calls made on the way out.
  display.calls.clear();
  states->ChangeState(EMenusState::Hub);
  EXPECT_EQ(display.following, nullptr);
  EXPECT_FALSE(display.spins);
  EXPECT_EQ(display.calls, (std::vector<std::string>{"let go", "spin off", "engine off"}));
  EXPECT_EQ(Garage().GarageDisplay(), nullptr);

  // A stand that went while the garage was open is simply not there on the way out.
  states->ChangeState(EMenusState::Garage);
  // Destroys the stand behind the garage's back. Leaving must then cope with a stand that no
  // longer exists, and the test passes if the hub is reached.
  Platform::Object::DestroyImmediate(&display.gameObject());
  states->ChangeState(EMenusState::Hub);
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Hub));
}

TEST_F(MenuStateTest, AGarageWithoutAStandSaysSoAndStillWorks) {
  std::vector<std::string> errors;
  // Listens to the console just for the change of state. The handler writes into a local vector,
  // so it is removed right after, which also keeps later errors out of the comparison.
  const Platform::EventHandle heard = Platform::Console::Written().Add([&](const Platform::ConsoleEntry& entry) {
    if (entry.type == Platform::LogType::Error) errors.push_back(entry.message);
  });
  states->ChangeState(EMenusState::Garage);
  Platform::Console::Written().Remove(heard);
  EXPECT_EQ(errors, std::vector<std::string>{"[GarageState] Garage visualizer not found"});
  EXPECT_EQ(Garage().GarageDisplay(), nullptr);
  Garage().SetGarageScreenLoaded(true);
  Tick();
  EXPECT_TRUE(Garage().IsReadyToShow());
  // Leaving only asks for the cover. The change to the hub happens when the cover is complete,
  // which the test stands in for with FinishCover.
  Garage().LeaveGarage();
  transition->FinishCover();
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Hub));
}

TEST_F(MenuStateTest, TheGarageIsLeftForTheHubByItsButtonOrTheBackKeyButOnlyFromTheGarage) {
  struct Case {
    const char* how;
    std::function<void(States::GarageState&)> leave;
    bool leaves;
  };
  // Its address serves as a pointer that is not null. The back key passes on what it has already
  // closed, and null means it closed nothing, so the garage may use the key itself.
  int popup = 0;
  const std::vector<Case> cases = {
      {"leave button", [](States::GarageState& g) { g.LeaveGarage(); }, true},
      {"back key", [](States::GarageState& g) { g.OnBackButtonPressed(nullptr); }, true},
      {"back key that closed a popup", [&](States::GarageState& g) { g.OnBackButtonPressed(&popup); }, false},
  };
  for (const Case& c : cases) {
    states->ChangeState(EMenusState::Garage);
    c.leave(Garage());
    // Completes the cover that leaving asked for. In the third case the key was used up by the
    // popup, so no change of state is waiting and the garage stays.
    transition->FinishCover();
    EXPECT_EQ(states->GetCurrentState(), c.leaves ? EnumValue(EMenusState::Hub) : EnumValue(EMenusState::Garage))
        << c.how;
  }
  states->ChangeState(EMenusState::Hub);
  // Counted just before the call, so the covers asked for by the cases above do not matter.
  const int covers = transition->coverRequests;
  Garage().LeaveGarage();
  EXPECT_EQ(transition->coverRequests, covers) << "from the hub the garage's button does nothing";
}

TEST_F(MenuStateTest, AnUnlockWithNothingToRevealGoesStraightToTheGarageWithTheBackKeyOn) {
  // Nothing is queued, so the unlock state passes straight on to the garage within this one call.
  states->ChangeState(EMenusState::Unlock);
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Garage));
  EXPECT_TRUE(ui->backButtonEnabled) << "the garage's back key works";
}

TEST_F(MenuStateTest, AnUnlockWithAnItemStaysToRevealTheQueuedItemDecodedOnlyOnce) {
  // The link's handler queued the id decoded: "ship:ufo%20gold" came from "ship%3Aufo%2520gold".
  cosmetics->queued = "ship:ufo%20gold";
  // The catalogue knows the id decoded once. A second decoding would turn "%20" into a space, and
  // "ship:ufo gold" would not be found, so the state would move on to the garage instead of
  // staying.
  cosmetics->known = {"ship:ufo%20gold"};
  states->ChangeState(EMenusState::Unlock);
  auto& unlock = states->MenusMainState().Unlock();
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Unlock));
  EXPECT_EQ(unlock.UnlockedItemId(), std::optional<std::string>("ship:ufo%20gold")) << "not decoded a second time";
  EXPECT_FALSE(ui->backButtonEnabled) << "no way back while the reveal plays";
  unlock.RevealFinished();
  EXPECT_TRUE(ui->backButtonEnabled);
}

// The interface counts the back key's switch-offs: an unlock left before its reveal ends
// (a link opened, a sign-out) must still switch its own off on again, once.
TEST_F(MenuStateTest, AnUnlockLeftBeforeItsRevealEndsGivesTheBackKeyBackOnce) {
  cosmetics->queued = "ship:ufo%20gold";
  cosmetics->known = {"ship:ufo%20gold"};
  states->ChangeState(EMenusState::Unlock);
  ASSERT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Unlock));
  // The reveal holds exactly one switch-off, and leaving the state must give that one back, which
  // brings the count to 0.
  EXPECT_EQ(ui->backButtonSwitchOffs, 1);
  states->ChangeState(EMenusState::Hub);
  EXPECT_EQ(ui->backButtonSwitchOffs, 0);
  EXPECT_TRUE(ui->backButtonEnabled);
  // The reveal's end may still come: it gives back nothing it does not hold.
  ui->SetBackButtonEnabled(false);  // someone else's switch-off
  // The unlock gave its switch-off back when it was left. The count of 1 now belongs to someone
  // else, and a late end of the reveal must not lower it.
  states->MenusMainState().Unlock().RevealFinished();
  EXPECT_EQ(ui->backButtonSwitchOffs, 1);
  ui->SetBackButtonEnabled(true);
  // A reveal that ends switches the key on once, however it is left.
  states->ChangeState(EMenusState::Unlock);
  states->MenusMainState().Unlock().RevealFinished();
  // Leaving after the reveal has ended must not give the switch-off back a second time, so the
  // count ends at 0.
  states->ChangeState(EMenusState::Hub);
  EXPECT_EQ(ui->backButtonSwitchOffs, 0);
}

TEST_F(MenuStateTest, AnUnlockOfAnIdTheCatalogueDoesNotKnowGoesToTheGarageInsteadOfRevealingNothing) {
  // The id is in neither items nor known, so the catalogue gives null. That differs from an empty
  // queue but ends in the same place, the garage.
  cosmetics->queued = "ship:unknown";
  states->ChangeState(EMenusState::Unlock);
  EXPECT_EQ(states->GetCurrentState(), EnumValue(EMenusState::Garage));
  EXPECT_TRUE(ui->backButtonEnabled);
}

// --- the boot splash -----------------------------------------------------------------------------

TEST_F(MenuStateTest, TheSplashStartsTheGameOnceAfterTwoSecondsWithEveryManagerReady) {
  SignIn("racer-1");
  // Gives the managers up to 60 frames to become ready and stops early when they are. The check
  // after it fails the test if they still are not, so the loop cannot hang.
  for (int i = 0; i < 60 && !root->AllManagersFullyInitialized(); ++i) Tick();
  ASSERT_TRUE(root->AllManagersFullyInitialized());
  onboarding->CompleteState(OnboardingState::FirstTutorialRace);
  Platform::GameObject& object = Platform::GameObject::Create("Splash");
  // The group sits on the same object as the splash, which fades through the group's alpha: 1 is
  // fully white and 0 shows what lies behind.
  auto& group = object.AddComponent<Platform::UI::CanvasGroup>();
  auto& splash = object.AddComponent<SplashFadeFromWhite>();
  EXPECT_FLOAT_EQ(group.alpha(), 1.0f) << "white at first";
  Tick();
  EXPECT_EQ(splash.State(), SplashScreenState::Intro);
  // The end of the cover moves the splash from Intro to Outro and makes the white transparent.
  transition->FinishCover();
  EXPECT_FLOAT_EQ(group.alpha(), 0.0f);
  EXPECT_EQ(splash.State(), SplashScreenState::Outro);
  // Taken after the intro, so that covers asked for earlier are not mistaken for the start of the
  // game.
  const int coversBefore = transition->coverRequests;
  while (splash.LoadingTimer() < 1.95f) Tick();
  EXPECT_EQ(transition->coverRequests, coversBefore) << "not before two seconds";
  // The timer stands at 1.95 seconds or just above it. Five frames at 60 a second add about 0.08,
  // which takes it past two seconds.
  Tick(5);
  EXPECT_EQ(splash.State(), SplashScreenState::Done);
  EXPECT_EQ(transition->coverRequests, coversBefore + 1) << "the game starts behind the cover, once";
  Tick(60);
  EXPECT_EQ(transition->coverRequests, coversBefore + 1);
}

}  // namespace

// --- the hub's season-pass prompt and friends' greeting ---------------------------------------------

namespace {

namespace SP = Quillarc::Framework::Systems::SeasonPass;

// A running pass with fixed answers; the tests vary just its unclaimed flag to say whether rewards
// wait.
class Pass : public SP::SeasonPassDataV2 {
 public:
  const std::string& Id() const override { return id; }
  Status CurrentStatus() const override { return Status::Live; }
  Time StartDate() const override { return {}; }
  Time EndDate() const override { return {}; }
  int CurrentLevel() const override { return 2; }
  std::int64_t GetCurrentLevelXp() const override { return 0; }
  std::int64_t GetXpRequirementForLevel(int) const override { return 100; }
  bool HasUnclaimedRewards() const override { return unclaimed; }
  std::string id = "season-1";
  bool unclaimed = false;
};

class SeasonPasses : public FakeSystem<SP::ISeasonPassSystemV2> {
 public:
  SeasonPasses() : FakeSystem("SeasonPassSystemV2", Quillarc::Framework::Systems::SystemType::SeasonPass) {}
  std::shared_ptr<const SP::SeasonPassDataV2> CurrentSeasonPass() const override { return pass; }
  bool HasClaimableFirstTimeFlowReward() const override { return firstTimeFlowReward; }
  // Null until a test sets it, which stands for having no current season pass.
  std::shared_ptr<Pass> pass;
  bool firstTimeFlowReward = false;
};

class Texts : public GameSystem<INoListener>, public ILocalizationManager {
 public:
  // Gives the term's number as text, for example "text 12" for a term with value 12, so a test can
  // tell which term was asked for without real translations.
  std::string GetLocalizedTerm(LocalizationLookUp::Term term) const override {
    return "text " + std::to_string(static_cast<int>(term));
  }
};

class Messages : public GameSystem<INoListener>, public IFriendMessages {
 public:
  // Counts each attempt, also the ones that reach nobody. The result says whether a friend was
  // online, and the hub tries again later as long as it is false.
  bool SendOnlineToastToOnlineFriends() override {
    ++toasts;
    return anyoneOnline;
  }
  int toasts = 0;
  bool anyoneOnline = false;
};

}  // namespace

class HubTest : public MenuStateTest {
 protected:
  // The season-pass system and the three extra managers are put in place first, because the base
  // class's SetUp boots the game and they have to exist by then.
  void SetUp() override {
    moreSystems.push_back(seasonPass);
    Register("LocalizationManager", texts);
    Register("MessageManager", messages);
    Register("FriendManager", friends);
    MenuStateTest::SetUp();
  }
  // Goes through the garage so that the hub is entered anew even when it is already the current
  // state; a test calls this once per visit.
  void EnterHub() {
    states->ChangeState(EMenusState::Garage);
    states->ChangeState(EMenusState::Hub);
  }
  std::shared_ptr<SeasonPasses> seasonPass = std::make_shared<SeasonPasses>();
  Texts* texts = nullptr;
  Messages* messages = nullptr;
  FakeFriendManager* friends = nullptr;
};

TEST_F(HubTest, TheSeasonPassPromptAsksOnceWhileRewardsWaitAndNeverOverATimeOut) {
  seasonPass->pass = std::make_shared<Pass>();
  const std::string question =
      "text " + std::to_string(static_cast<int>(LocalizationLookUp::Term::Skvgame_MainMenu_UI_POPUP_SEASONPASS_REWARDS));
  struct Step {
    const char* what;
    bool unclaimed, firstTimeFlow;
    TimeoutReason timeout;
    // A running total over the steps, not the number for this step.
    std::size_t asked;  // questions so far
  };
  // The hub remembers that it has asked, and a visit with nothing waiting resets that. The visit
  // with a time-out pending neither asks nor counts as asked, so the next one does, giving 2. The
  // visit with a first-time-flow reward does not ask either but resets the memory, so the last
  // step asks again and gives 3 although the rewards were waiting throughout.
  const std::vector<Step> steps = {
      {"nothing to claim", false, false, TimeoutReason::None, 0},
      {"rewards wait", true, false, TimeoutReason::None, 1},
      {"the same rewards wait on the next visit", true, false, TimeoutReason::None, 1},
      {"claimed: nothing waits", false, false, TimeoutReason::None, 1},
      {"the time-out popup comes first", true, false, TimeoutReason::JoinGameTimeout, 1},
      {"new rewards wait", true, false, TimeoutReason::None, 2},
      {"the first-time-flow reward can be claimed", true, true, TimeoutReason::None, 2},
      {"rewards wait again after it", true, false, TimeoutReason::None, 3},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.what);
    seasonPass->pass->unclaimed = step.unclaimed;
    seasonPass->firstTimeFlowReward = step.firstTimeFlow;
    races->pending = step.timeout;
    EnterHub();
    EXPECT_EQ(ui->questions.size(), step.asked);
    // back() on an empty vector is undefined, and the first step ends with no question asked.
    if (!ui->questions.empty()) {
      EXPECT_EQ(ui->questions.back(), question);
    }
  }
}

class FakeFirstTimeFlowPopup : public SKV::Managers::IFirstTimeFlowPopup {
 public:
  void LinkQlarcButton(Platform::GameObject*) override {}
  void Show(Platform::Transform*) override {
    ++shown;
    visible = true;
  }
  void Hide() override { visible = false; }
  bool Visible() const override { return visible; }
  // Counted apart from visible, so a test can tell a popup that stayed open from one that was
  // shown again.
  int shown = 0;
  bool visible = false;
};

TEST_F(HubTest, TheFirstTimeFlowPopupShowsOnceAVisitWhileItsRewardWaitsAndLeavesWithTheHub) {
  FakeFirstTimeFlowPopup popup;
  ui->firstTimeFlowPopup = &popup;
  seasonPass->pass = std::make_shared<Pass>();
  EnterHub();
  Tick(2);
  EXPECT_EQ(popup.shown, 0) << "no reward waits";
  seasonPass->firstTimeFlowReward = true;  // the first level opens while the player is in the hub
  // No new visit is made here: the hub looks for the reward while it is current, so the popup
  // appears within these frames.
  Tick(2);
  EXPECT_EQ(popup.shown, 1);
  EXPECT_TRUE(popup.visible);
  Tick(2);
  EXPECT_EQ(popup.shown, 1) << "once a visit";
  states->ChangeState(EMenusState::Garage);
  EXPECT_FALSE(popup.visible) << "leaving the hub";
  EnterHub();
  // No Tick comes before this check, so a reward that already waits shows the popup on entry
  // itself.
  EXPECT_EQ(popup.shown, 2);
  states->ChangeState(EMenusState::Unlock);
  EXPECT_FALSE(popup.visible) << "the unlock reveal";
  EnterHub();
  EXPECT_TRUE(popup.visible);
  states->ChangeState(SKV::MainState::MatchMaking);
  EXPECT_FALSE(popup.visible) << "matchmaking";
  // The popup is a local of this test and the interface outlives it, so the pointer is taken back
  // before the popup goes.
  ui->firstTimeFlowPopup = nullptr;
}

// The main menu as the hub asks it: what it was told, in order.
class FakeMainMenu : public SKV::Managers::IMainMenuScreen {
 public:
  void LinkFTFToToolbar(bool flag) override { calls.push_back(flag ? "link toolbar" : "unlink"); }
  void ShowFTFFromToolbar(bool flag) override { calls.push_back(flag ? "show at toolbar" : "hide"); }
  std::vector<std::string> calls;
};

TEST_F(HubTest, TheFirstTimeFlowPopupMovesOntoTheToolbarOnceTheMainMenuIsUp) {
  FakeFirstTimeFlowPopup popup;
  FakeMainMenu menu;
  ui->firstTimeFlowPopup = &popup;
  seasonPass->pass = std::make_shared<Pass>();
  seasonPass->firstTimeFlowReward = true;
  EnterHub();
  Tick(2);
  EXPECT_EQ(popup.shown, 1) << "shown where it stands while the menu loads";
  // Hides the popup by hand, so that a hub showing it again whenever it is not visible would raise
  // the count.
  popup.Hide();
  Tick(2);
  EXPECT_EQ(popup.shown, 1) << "and not again before the menu is up";
  // The menu appears in the middle of the visit. The hub must notice it in a later frame and link
  // the popup to the toolbar before it shows it there, once.
  ui->mainMenuScreen = &menu;
  Tick(2);
  EXPECT_EQ(menu.calls, (std::vector<std::string>{"link toolbar", "show at toolbar"}));
  Tick(2);
  EXPECT_EQ(menu.calls.size(), 2u) << "once a visit";
  ui->mainMenuScreen = nullptr;
  ui->firstTimeFlowPopup = nullptr;
}

TEST_F(HubTest, AcceptingThePromptOpensTheSeasonPassOverTheProfile) {
  Platform::GameObject& overlay = Platform::GameObject::Create("Overlay");
  // Kept inactive while it is put together, so that the screen manager comes to life with its
  // configurations set; activating it any earlier would start it without them.
  overlay.SetActive(false);
  auto& screens = overlay.AddComponent<Quillarc::ScreenManager>();
  std::vector<Quillarc::SDKScreenConfiguration> configurations;
  for (Quillarc::ScreenType type : {Quillarc::ScreenType::AccountSelectionScreen, Quillarc::ScreenType::ProfileScreen,
                                    Quillarc::ScreenType::SeasonPassScreen}) {
    Quillarc::SDKScreenConfiguration configuration;
    configuration._screenType = type;
    // The same bare screen serves both orientations, as the test only looks at which type of
    // screen is on top.
    configuration._portrait = configuration._landscape = Platform::Template(
        Platform::EnumName(type), [](Platform::GameObject& screen) { screen.AddComponent<Quillarc::SDKScreen>(); });
    configurations.push_back(configuration);
  }
  screens._screenConfigurations = configurations;
  overlay.SetActive(true);

  seasonPass->pass = std::make_shared<Pass>();
  seasonPass->pass->unclaimed = true;
  EnterHub();
  // The question leaves its accept action with the interface, and calling it below plays the
  // player's yes. The check keeps the test from calling an empty function.
  ASSERT_TRUE(ui->accept);
  EXPECT_EQ(screens.PeekScreen(), nullptr) << "nothing opens before the player accepts";
  ui->accept();
  ASSERT_NE(screens.PeekScreen(), nullptr);
  EXPECT_EQ(screens.PeekScreen()->Type(), Quillarc::ScreenType::SeasonPassScreen);
  // Takes the season pass off the stack to show what was opened beneath it. A profile screen is
  // configured too, so finding the account selection there is a choice made for a signed-out
  // player.
  screens.PopScreen(false);
  ASSERT_NE(screens.PeekScreen(), nullptr);
  EXPECT_EQ(screens.PeekScreen()->Type(), Quillarc::ScreenType::AccountSelectionScreen)
      << "under it the profile, which signed out is the account selection";
}

TEST_F(HubTest, OnlineFriendsAreGreetedOnceASessionOnceThePlayerMayJoinParties) {
  EnterHub();
  // Stands for the friend list changing, which is what makes the hub think about sending a
  // greeting.
  friends->ListUpdated();
  EXPECT_EQ(messages->toasts, 0) << "not before the online races of the onboarding";
  onboarding->CompleteState(OnboardingState::FirstOnlineRace);
  friends->ListUpdated();
  EXPECT_EQ(messages->toasts, 1);
  friends->ListUpdated();
  EXPECT_EQ(messages->toasts, 2) << "nobody was online: it tries again";
  // From here on sending succeeds. The next update raises the count to 3, and after that neither
  // another update nor a new visit to the hub raises it again.
  messages->anyoneOnline = true;
  friends->ListUpdated();
  EXPECT_EQ(messages->toasts, 3);
  friends->ListUpdated();
  EnterHub();
  friends->ListUpdated();
  EXPECT_EQ(messages->toasts, 3) << "sent once for the whole session";
  states->ChangeState(EMenusState::Garage);
  EXPECT_TRUE(friends->listeners.empty()) << "the hub listens only while it is current";
}
