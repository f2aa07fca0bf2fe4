// The game's main road end to end on simulated devices: offline and networked, the second
// race of a session on a new track, every device agreeing on every race, the same output for
// the same seed, and the faults a road meets (a device lost in the lobby, matchmaking that
// finds nobody, a player who quits mid-race), the accounts each device signs in to against
// the embedded back-end and resumes on the next road, and the back-end going away.

#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "road/MainRoad.hpp"
#include "platform/engine/core/Console.hpp"
#include "server/metagame/CardCatalogue.hpp"
#include "server/procedures/ProcedureTable.hpp"

namespace {

using Aerorig::MainRoadOptions;
using Aerorig::MainRoadResult;
using Aerorig::RunMainRoad;

bool Went(const MainRoadResult& result, const std::string& device, const std::vector<std::string>& states) {
  const auto found = result.flow.find(device);
  if (found == result.flow.end()) return false;
  std::size_t at = 0;
  for (const std::string& state : found->second)
    if (at < states.size() && state == states[at]) ++at;
  return at == states.size();
}

// Every device that finished a race saw the same placement for it.
void ExpectAgreement(const MainRoadResult& result, std::size_t races) {
  for (std::size_t race = 0; race < races; ++race) {
    std::set<std::vector<std::string>> placements;
    std::set<std::string> tracks;
    for (const auto& [device, seen] : result.races)
      if (race < seen.size()) {
        placements.insert(seen[race].placement);
        tracks.insert(seen[race].track);
      }
    EXPECT_EQ(placements.size(), 1u) << "race " << race + 1;
    EXPECT_EQ(tracks.size(), 1u) << "race " << race + 1;
  }
}

// Every device's own pilot sat on its ship, leaned as it flew and celebrated at the finish.
void ExpectPilotsAnimated(const MainRoadResult& result, const std::vector<std::string>& devices) {
  for (const std::string& device : devices) {
    const auto found = result.pilotAnimations.find(device);
    ASSERT_NE(found, result.pilotAnimations.end()) << device << " showed no pilot";
    EXPECT_EQ(found->second.count("lean"), 1u) << device;
    EXPECT_EQ(found->second.count("celebrate"), 1u) << device;
  }
}

std::string Joined(const std::set<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += name + " ";
  return text;
}

// The device heard the hub's music and sounds, the wipes, the ships' engines and the race's
// end (and whatever else is asked) through the game's mixer, and the player felt the race.
void ExpectSoundAndHaptics(const MainRoadResult& result, const std::string& device,
                           std::vector<std::string> alsoPlayed = {}) {
  const std::set<std::string>& sounds = result.sounds.at(device);
  for (const char* sound : {"amb_garage_lp", "ui_whoosh_generic", "race_over"}) alsoPlayed.push_back(sound);
  for (const std::string& sound : alsoPlayed)
    EXPECT_TRUE(sounds.count(sound)) << device << " did not play " << sound << "; it played " << Joined(sounds);
  const std::set<std::string>& buses = result.mixerBuses.at(device);
  for (const char* bus : {"Master/Music/Tracks", "Master/SFX/Ambience", "Master/SFX/Interface", "Master/SFX/Engines"})
    EXPECT_TRUE(buses.count(bus)) << device << " sent nothing to " << bus << "; it reached " << Joined(buses);
  EXPECT_GT(result.hapticImpulses, 0);
}

// A data folder of the test's own, gone when it ends.
struct TestDataFolder {
  std::filesystem::path path;
  TestDataFolder() {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    path = std::filesystem::temp_directory_path() / ("aerorig-road-test-" + std::to_string(::getpid())) / info->name();
    std::filesystem::remove_all(path);
    std::filesystem::create_directories(path);
  }
  ~TestDataFolder() {
    std::filesystem::remove_all(path);
    // The process's folder too, once its last test's is gone.
    std::error_code ignored;
    std::filesystem::remove(path.parent_path(), ignored);
  }
};

// The console lines that contain `text`, as a road writes them.
class ConsoleLines {
 public:
  explicit ConsoleLines(std::string text) : m_text(std::move(text)) {
    m_handle = Platform::Console::Written().Add([this](const Platform::ConsoleEntry& entry) {
      if (entry.message.find(m_text) != std::string::npos) lines.push_back(entry.message);
    });
  }
  ~ConsoleLines() { Platform::Console::Written().Remove(m_handle); }
  std::vector<std::string> lines;

 private:
  std::string m_text;
  Platform::EventHandle m_handle;
};

std::string Captured(const MainRoadOptions& options, MainRoadResult& result) {
  std::FILE* file = std::tmpfile();
  result = RunMainRoad(options, file);
  std::string text;
  std::rewind(file);
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, file)) > 0;) text.append(buffer, n);
  std::fclose(file);
  return text;
}

std::string Captured(const MainRoadOptions& options) {
  MainRoadResult ignored;
  return Captured(options, ignored);
}

// The data folder's back-end serves the default season with a first level of 1000 XP, more
// than a few races earn: the roads that run on it reach no level, claim no season reward and
// open no first-time flow. False when the default season could not be read.
bool FirstLevelOutOfReach(const TestDataFolder& folder) {
  Server::ProcedureTable procedures;
  Server::RegisterAllProcedures(procedures);
  nlohmann::json season;
  for (const auto& [name, text] : procedures.DefaultCatalogues())
    if (name == "season_pass") season = nlohmann::json::parse(text);
  if (!season.contains("passes")) return false;
  season["passes"][0]["xp_level_requirements"][0]["xp_per_level"] = 1000;
  std::filesystem::create_directories(folder.path / "backend" / "config");
  std::ofstream(folder.path / "backend" / "config" / "season_pass.json") << season.dump();
  return true;
}

TEST(MainRoad, OfflineTwoRacesThroughTheHubAndAQuit) {
  MainRoadOptions options;
  options.offline = true;
  options.laps = 1;
  MainRoadResult result;
  const std::string shown = Captured(options, result);
  ASSERT_EQ(result.failure, "");
  ASSERT_EQ(result.races.at("phone-1").size(), 2u);
  for (const auto& race : result.races.at("phone-1")) EXPECT_EQ(race.placement.size(), 6u);
  // The track is picked on the level-select screen.
  EXPECT_TRUE(Went(result, "phone-1",
                   {"Hub", "LevelSelect", "NotStarted", "Play", "LevelComplete", "NotStarted", "Play", "LevelComplete",
                    "Hub"}));
  EXPECT_NE(shown.find("level select: "), std::string::npos) << shown;
  EXPECT_NE(shown.find("the player picks " + result.races.at("phone-1").front().track), std::string::npos);
  // In the garage a locked ship only shows its tooltip, and an emote goes into the wheel.
  EXPECT_NE(shown.find("; a tooltip says it is locked\n"), std::string::npos) << shown;
  EXPECT_NE(shown.find(" into wheel slot 1\n"), std::string::npos) << shown;
  for (const auto& race : result.races.at("phone-1")) EXPECT_NE(std::find(race.placement.begin(), race.placement.end(), "You"), race.placement.end());
  EXPECT_EQ(result.quitCleanly, std::vector<std::string>{"phone-1"});
  // The garage is opened with the hub's own button; offline, racing goes through level select.
  EXPECT_EQ(result.hubPresses.at("phone-1"), std::vector<std::string>{"garage"});
  ExpectPilotsAnimated(result, {"phone-1"});
  ExpectSoundAndHaptics(result, "phone-1");
  // The services' analytics reached the back-end's collector, the session's start first, and
  // the splash handed over once, though the game reaches the hub on its own.
  ASSERT_FALSE(result.analyticsEvents.empty());
  EXPECT_EQ(result.analyticsEvents.front(), "SessionStart");
  EXPECT_EQ(std::count(result.analyticsEvents.begin(), result.analyticsEvents.end(), "LoadingComplete"), 1);
}

TEST(MainRoad, ThreeDevicesRaceTwiceOnDifferentTracksAndAgree) {
  MainRoadOptions options;
  options.devices = 3;
  // Two laps: most bots hold their first emote for six to ten seconds of racing, longer than
  // one lap of the oval, and whether one of the few quicker ones is among the seats is luck.
  options.laps = 2;
  MainRoadResult result;
  const std::string road = Captured(options, result);
  ASSERT_EQ(result.failure, "");
  for (const char* device : {"phone-1", "phone-2", "phone-3"}) {
    ASSERT_EQ(result.races.at(device).size(), 2u) << device;
    EXPECT_TRUE(Went(result, device,
                     {"Hub", "MatchMaking", "NotStarted", "Ready", "Play", "LevelComplete", "NotStarted", "Ready",
                      "Play", "LevelComplete", "Hub"}))
        << device;
  }
  ExpectAgreement(result, 2);
  EXPECT_EQ(result.spectatorCameras.size(), 3u) << "every device's camera watched the others after its finish";
  for (const char* device : {"phone-1", "phone-2", "phone-3"})
    ExpectSoundAndHaptics(result, device, {"ui_Race_Countdown_Ready", "ui_Race_Countdown_Go"});
  const auto& races = result.races.at("phone-1");
  EXPECT_NE(races[0].track, races[1].track) << "the session's next race is on a new track";
  EXPECT_EQ(races[0].placement.size(), 6u) << "bots fill the seats";
  EXPECT_EQ(result.quitCleanly.size(), 3u);
  // The leader opens the garage and starts the party's race with the hub's buttons; the
  // members follow it without pressing race.
  EXPECT_EQ(result.hubPresses.at("phone-1"), (std::vector<std::string>{"garage", "race"}));
  for (const char* member : {"phone-2", "phone-3"}) EXPECT_EQ(result.hubPresses[member], std::vector<std::string>{}) << member;
  // A tester forced the developer menu's interstitial on the first device: the ad the
  // mediation kept loaded played to its end and closed.
  EXPECT_EQ(result.ads["phone-1"], (std::vector<std::string>{"-- a tester forces an interstitial from the developer menu",
                                                              "ads: the interstitial Interstitial_Android plays",
                                                              "ads: the interstitial closes"}));
  ExpectPilotsAnimated(result, {"phone-1", "phone-2", "phone-3"});
  // The bots speak through their emotes in a session; a player's racer never emotes of itself.
  int botEmotes = 0;
  for (const auto& [device, sent] : result.botEmotes) botEmotes += sent;
  EXPECT_GT(botEmotes, 0);
  EXPECT_TRUE(result.playerEmotes.empty());
  // Each online race was filmed: its best clips became a recent game that the results played.
  for (const char* device : {"phone-1", "phone-2", "phone-3"}) {
    const auto& highlights = result.highlights.at(device);
    ASSERT_EQ(highlights.size(), 2u) << device;
    for (const auto& seen : highlights) {
      EXPECT_GE(seen.clips, 1) << device;
      EXPECT_LE(seen.clips, 5) << device;
      // Five seconds a clip, the finishing one up to three more.
      EXPECT_GT(seen.playedSeconds, 4.0 * seen.clips - 1.0) << device << " " << seen.video;
      EXPECT_LT(seen.playedSeconds, 5.0 * seen.clips + 4.0) << device << " " << seen.video;
    }
    // Back in the hub, the highlights popup lists both recent games.
    EXPECT_EQ(result.browsedRecentGames.at(device), 2) << device;
  }
  // The first device challenged the others to the two races; all three claimed their rank's reward.
  ASSERT_EQ(result.challengeClaims.size(), 3u);
  int winners = 0;
  std::string claims;
  for (const auto& [device, claim] : result.challengeClaims) {
    winners += claim.rfind("rank 1: 100 FreeCurrency", 0) == 0;
    claims += device + " " + claim + "; ";
    EXPECT_NE(claim.find("FreeCurrency"), std::string::npos) << device << " " << claim;
  }
  EXPECT_GE(winners, 1) << claims;
  // The challenge was made on the screens, seen on the running list and its leaderboard, and
  // every reward flew into its player's wallet.
  for (const char* seen : {"phone-1 challenge screen: the picker lists Pilot1 (locked), Pilot2, Pilot3",
                           "phone-1 -- the player starts the challenge", "phone-1 challenge screen: running: 1 challenge",
                           "phone-1 challenge screen: leaderboard, 3/8 players: 3 yet to play"})
    EXPECT_NE(road.find(seen), std::string::npos) << seen;
  // On the way to the party the host looked at a friend's card from the friends popup: a
  // friend, so its button removes the friend.
  const std::size_t info = road.find("phone-1 social: the player opens phone-2's info: Pilot2, ");
  ASSERT_NE(info, std::string::npos) << road;
  EXPECT_NE(road.find("games played, average placement ", info), std::string::npos);
  EXPECT_EQ(road.substr(road.find('\n', info) - 30, 30), "; remove friend; and closes it");
  // In the garage the stand turns to the tab's angle, the items read in the player's language,
  // and the emote bought in the store goes into the wheel.
  for (const char* seen : {"phone-1 garage: on the Character tab the stand has turned the ship to 90 degrees\n",
                           "phone-1 garage: the player equips the ship BIRD, titled \"Coin Wren\"\n",
                           "phone-1 -- the player buys Wave (Emote_Wave) for 10 PremiumCurrency\n",
                           "phone-1 garage: the player puts the emote RobotLike (\"Robot Wave\", from the inventory) into "
                           "wheel slot 1\n"})
    EXPECT_NE(road.find(seen), std::string::npos) << seen << "\n" << road;
  // The unlock road: the back-end grants the first player a ship, its link to the item is
  // opened, the game reveals it in a crate of its rarity, and the player equips it from the
  // reveal's panel on the way to the garage, before racing.
  EXPECT_TRUE(Went(result, "phone-1", {"Garage", "Hub", "Unlock", "Garage", "Hub", "MatchMaking"}));
  std::size_t at = 0;
  for (const char* seen : {"phone-1 unlock: the back-end grants the player ship_ufo_gold",
                           "phone-1 unlock: a Legendary crate drops through the garage platform\n",
                           "phone-1 unlock: the panel shows \"Gold Galaxy Ship\", \"Legendary Ship\"; continue and equip",
                           "phone-1 -- the player presses equip", "phone-1 equipped: pilot ", ", ship UFO_GOLD, trail ",
                           "phone-1 -- the player presses race"}) {
    const std::size_t found = road.find(seen, at);
    ASSERT_NE(found, std::string::npos) << seen << " after " << at << "\n" << road;
    at = found;
  }
  for (const char* device : {"phone-1", "phone-2", "phone-3"}) {
    EXPECT_NE(road.find(std::string(device) + " challenge screen: finished: "), std::string::npos) << device;
    EXPECT_NE(road.find(std::string(device) + " currency reward: the wallet's tokens counted from "), std::string::npos) << device;
  }
}

// Each run in a fresh data folder. With several devices their friend requests, party and
// voice traffic cross the back-end's threads, which would serve them in whatever order they
// took them.
TEST(MainRoad, TheSameSeedGivesTheSameRoad) {
  struct Case {
    int devices;
    int races;
    int seed;
  };
  for (const Case& c : {Case{1, 1, 1}, Case{3, 2, 5}}) {
    SCOPED_TRACE(std::to_string(c.devices) + " devices");
    MainRoadOptions options;
    options.devices = c.devices;
    options.races = c.races;
    options.seed = c.seed;
    options.laps = 1;
    const std::string first = Captured(options);
    EXPECT_NE(first.find("results of race " + std::to_string(c.races)), std::string::npos) << first;
    const std::string second = Captured(options);
    if (second == first) continue;
    // The first line that differs says more than two whole roads.
    std::size_t at = 0;
    while (at < first.size() && at < second.size() && first[at] == second[at]) ++at;
    const std::size_t line = first.rfind('\n', at) == std::string::npos ? 0 : first.rfind('\n', at) + 1;
    ADD_FAILURE() << "the roads part at\n" << first.substr(line, 400) << "\n-- against --\n" << second.substr(line, 400);
  }
}

TEST(MainRoad, ADeviceLostInTheLobbyLeavesTheOthersToRace) {
  MainRoadOptions options;
  options.devices = 3;
  options.races = 1;
  options.laps = 1;
  options.dropDeviceInLobby = 1;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  EXPECT_EQ(result.races.count("phone-2"), 0u);
  ASSERT_EQ(result.races.at("phone-1").size(), 1u);
  ASSERT_EQ(result.races.at("phone-3").size(), 1u);
  ExpectAgreement(result, 1);
}

TEST(MainRoad, MatchmakingThatFindsNobodyReturnsToTheHubWithTheTimeOutPopup) {
  MainRoadOptions options;
  options.nobodyToMatch = true;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  EXPECT_TRUE(Went(result, "phone-1", {"Hub", "MatchMaking", "Hub"}));
  EXPECT_EQ(result.timeoutPopups, std::vector<std::string>{"phone-1"});
  EXPECT_TRUE(result.races.empty());
}

TEST(MainRoad, APlayerWhoQuitsMidRaceGoesBackToTheHubAndTheOthersFinish) {
  MainRoadOptions options;
  options.devices = 2;
  options.races = 1;
  options.laps = 2;
  options.quitMidRace = 0;
  const MainRoadResult result = RunMainRoad(options, nullptr);
  ASSERT_EQ(result.failure, "");
  EXPECT_TRUE(Went(result, "phone-1", {"Play", "Hub"}));
  EXPECT_EQ(result.races.count("phone-1"), 0u);
  ASSERT_EQ(result.races.at("phone-2").size(), 1u);
  EXPECT_EQ(result.quitCleanly.size(), 2u);
}

TEST(MainRoad, EveryDeviceSignsInToItsOwnAccountAndTheNextRoadResumesThem) {
  TestDataFolder folder;
  MainRoadOptions options;
  options.devices = 3;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  MainRoadResult first;
  {
    ConsoleLines notBuilt("Not built yet: ");
    first = RunMainRoad(options, nullptr);
    // Every provider and system of the services root's start-up order is built.
    EXPECT_TRUE(notBuilt.lines.empty()) << notBuilt.lines.front();
  }
  ASSERT_EQ(first.failure, "");
  ASSERT_EQ(first.accounts.size(), 3u);
  std::set<std::string> distinct;
  for (const auto& [device, account] : first.accounts) {
    EXPECT_FALSE(account.empty()) << device;
    EXPECT_TRUE(first.guests.at(device)) << device;
    distinct.insert(account);
  }
  EXPECT_EQ(distinct.size(), 3u) << "one account per device";
  ExpectAgreement(first, 1);

  const MainRoadResult second = RunMainRoad(options, nullptr);
  ASSERT_EQ(second.failure, "");
  EXPECT_EQ(second.accounts, first.accounts) << "each device resumes its own account";
}

TEST(MainRoad, TheSameSeedGivesTheSameRoadOnceTheAccountsExist) {
  TestDataFolder folder;
  // Each resumed road would otherwise reach and claim its season level, one more each time.
  ASSERT_TRUE(FirstLevelOutOfReach(folder));
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  const std::string first = Captured(options);  // makes the guest
  EXPECT_NE(first.find("services: the meta-game systems start"), std::string::npos) << first;
  // With nobody to challenge, the player looks through the challenge screens before quitting.
  EXPECT_NE(first.find("challenge screen: no running challenges: \"Challenge someone!\""), std::string::npos) << first;
  EXPECT_NE(first.find("challenge screen: start: 1/8 players, 2 to 8 players needed; start is off"), std::string::npos)
      << first;
  // The hub claims the daily reward through the card system and opens the pack it grants.
  EXPECT_NE(first.find("cards: the daily reward gives 100 FreeCurrency, 1 pack_starter"), std::string::npos) << first;
  EXPECT_NE(first.find("cards: the pack opens and its cards join the collection"), std::string::npos) << first;
  // The wallet bar shows at the hub; the wallet screen's shop button closes it and opens the
  // shop, where a gem pack is bought in the store, its receipt granted by the back-end, and
  // the Neon Trail bought for tokens.
  for (const char* seen : {"hub: the wallet bar shows ", "-- the player taps the wallet bar",
                           "overlay: Wallet opens", "store: the shop lists gems_small $0.99, gems_large $4.99, racer_pass $4.99",
                           "store: the back-end grants gems_small for its receipt (a sandbox purchase)",
                           "GemCommon 50 (+50)", "-- the player buys Neon Trail (Trail_Neon) for 250 FreeCurrency",
                           "(-250)", "store: Trail_Neon is the player's"})
    EXPECT_NE(first.find(seen), std::string::npos) << seen;
  EXPECT_LT(first.find("overlay: Wallet closes"), first.find("store: the shop lists")) << "the wallet goes first";
  // The hub's profile button opens the player's profile with its card, which the player closes.
  {
    const std::size_t tap = first.find("-- before racing, the player taps the profile button in the hub");
    const std::size_t open = first.find("overlay: ProfileScreen opens", tap);
    const std::size_t card = first.find("profile screen: Pilot1, with its tag number, no e-mail address", open);
    const std::size_t closed = first.find("overlay: ProfileScreen closes", card);
    EXPECT_NE(closed, std::string::npos) << first;
  }
  // Every avatar comes from the services' avatar list: the player's on the hub, every racer's
  // in the lobby and on the podium; and the posts not yet read tell how long ago they came.
  EXPECT_NE(first.find("hub: the profile button shows the player's avatar Avatar"), std::string::npos) << first;
  for (const char* line : {"lobby rows: ", "podium: "}) {
    const std::size_t at = first.find(line);
    ASSERT_NE(at, std::string::npos) << line << "\n" << first;
    const std::string shown = first.substr(at, first.find('\n', at) - at);
    std::size_t names = 1, avatars = 0;
    for (std::size_t i = 0; (i = shown.find(", ", i)) != std::string::npos; ++i) ++names;
    for (std::size_t i = 0; (i = shown.find("(avatar Avatar", i)) != std::string::npos; ++i) ++avatars;
    EXPECT_EQ(avatars, names) << "a racer without its avatar: " << shown;
  }
  EXPECT_NE(first.find("(unread, n minutes ago)"), std::string::npos) << first;
  // The inbox's cards and its close button sound their presses from the services' cue table.
  const std::size_t read = first.find("-- the player reads ");
  const std::size_t sounded = first.find("sound: a Navigate button's OnPointerUp cue plays");
  const std::size_t closes = first.find("-- the player closes the inbox");
  const std::size_t closeSounded = first.find("sound: a Close button's OnPointerUp cue plays");
  for (std::size_t at : {read, sounded, closes, closeSounded}) ASSERT_NE(at, std::string::npos) << first;
  EXPECT_GT(sounded, read);
  EXPECT_GT(closeSounded, closes);
  const std::string resumed = Captured(options);
  EXPECT_NE(resumed.find("splash: sign-in Succeeded"), std::string::npos) << resumed;
  // The gems were granted once: the next start shows them and buys nothing more.
  EXPECT_NE(resumed.find("and 50 Gems (50 GemCommon, 0 GemRare)"), std::string::npos) << resumed;
  EXPECT_NE(resumed.find("store: the player owns the trail_neon already and buys nothing"), std::string::npos) << resumed;
  EXPECT_NE(resumed.find("cards: no daily reward (NotGranted)"), std::string::npos) << resumed;
  // The meta-game systems start once the player's session exists: after the sign-in began
  // (the splash reports its success a few frames later, once its own attempt has wound up) and
  // before the splash hands over to the game.
  const std::size_t signingIn = resumed.find("splash: sign-in Started");
  const std::size_t metaGame = resumed.find("services: the meta-game systems start");
  const std::size_t handedOver = resumed.find("splash: handed over to the game");
  ASSERT_NE(metaGame, std::string::npos) << resumed;
  EXPECT_LT(signingIn, metaGame);
  EXPECT_LT(metaGame, handedOver);
  EXPECT_EQ(Captured(options), resumed);
}

// The back-end stops while the player is in the hub: the services notice, the hub stays
// usable and the race goes on over the session stand-in. On the next start the back-end is
// still down: the splash's sign-in fails into its retry popup, and once the back-end is back
// the player's refresh resumes the same account.
TEST(MainRoad, TheBackEndStoppedDuringTheHub) {
  TestDataFolder folder;
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  options.backendStopsInHub = true;
  MainRoadResult hub;
  const std::string text = Captured(options, hub);
  ASSERT_EQ(hub.failure, "") << text;
  EXPECT_EQ(hub.wentOffline, std::vector<std::string>{"phone-1"}) << text;
  EXPECT_TRUE(hub.signInRetryPopups.empty());
  const std::size_t stops = text.find("the back-end stops");
  const std::size_t noticed = text.find("services: the back-end cannot be reached");
  const std::size_t pressed = text.find("the player presses race");
  ASSERT_NE(noticed, std::string::npos) << text;
  EXPECT_LT(stops, noticed);
  EXPECT_LT(noticed, pressed) << "the player waited in the hub until the game noticed";
  ASSERT_EQ(hub.races.at("phone-1").size(), 1u);
  EXPECT_EQ(hub.quitCleanly, std::vector<std::string>{"phone-1"});

  options.backendStopsInHub = false;
  // Longer than the splash's five attempts of at most 20 s each.
  options.backendDownAtStart = 110.0f;
  MainRoadResult restart;
  const std::string again = Captured(options, restart);
  ASSERT_EQ(restart.failure, "") << again;
  EXPECT_FALSE(restart.signInRetryPopups.empty()) << "the splash offered to try again\n" << again;
  EXPECT_EQ(restart.accounts, hub.accounts) << "the same account once the back-end is back\n" << again;
  EXPECT_TRUE(Went(restart, "phone-1", {"Hub", "MatchMaking", "NotStarted", "Ready", "Play", "LevelComplete", "Hub"}));
}

}  // namespace

namespace {

// The daily pack opens against the embedded back-end and plays through the pack-opening
// sequence, cut by the road's scripted swipe, with its pictures downloaded from the back-end:
// every card the back-end granted turns face up once, the collection holds them after it, and
// one is crushed there.
TEST(MainRoad, TheDailyPackPlaysThroughTheSequenceAndEveryGrantedCardTurnsFaceUp) {
  TestDataFolder folder;
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  const std::string text = Captured(options);
  const std::size_t wait = text.find(" cards wait in the pack");
  ASSERT_NE(wait, std::string::npos) << text;
  const std::size_t start = text.rfind("cards: ", wait) + 7;
  const int granted = std::stoi(text.substr(start, wait - start));
  EXPECT_GE(granted, 3);
  int turned = 0;
  for (std::size_t at = text.find("turns face up: "); at != std::string::npos; at = text.find("turns face up: ", at + 1)) ++turned;
  EXPECT_EQ(turned, granted) << text;
  EXPECT_NE(text.find("of " + std::to_string(granted) + " turns face up"), std::string::npos) << text;
  // The pack's picture and mask and each card's hero, face and back came down from the
  // back-end's static files through the download queue and the texture cache.
  const std::string pictures = std::to_string(2 + 3 * granted);
  EXPECT_NE(text.find("cards: pictures: " + pictures + " of " + pictures + " arrived through the download queue (the pack's 2, " +
                      std::to_string(3 * granted) + " image layers over " + std::to_string(granted) +
                      " cards), all from the back-end's static files"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("cards: the collection holds " + std::to_string(granted) + " cards"), std::string::npos) << text;
  // From the deck the player goes to the collection screen, reads what each card offers and
  // crushes the common one in front: the back-end takes it and pays for it.
  const std::size_t collection = text.find("-- the player goes to the collection");
  ASSERT_NE(collection, std::string::npos) << text;
  EXPECT_NE(text.find("(common): crush for 20 FreeCurrency", collection), std::string::npos) << text;
  EXPECT_NE(text.find(" crushed: +20 FreeCurrency", collection), std::string::npos) << text;
  EXPECT_NE(text.find("cards: the player closes the collection, which holds " + std::to_string(granted - 1) + " cards"),
            std::string::npos)
      << text;
  EXPECT_NE(text.find("results of race 1"), std::string::npos) << text;
}

// A daily reward that grants cards beside its pack: the road opens the pack, whichever of
// the reward's instances (keyed by their random ids) it falls among.
TEST(MainRoad, TheDailyRewardsPackIsOpenedAmongTheCardsItGrantsBesideIt) {
  TestDataFolder folder;
  nlohmann::json catalogue = nlohmann::json::parse(Server::MetaGame::DefaultCardCatalogue());
  catalogue["dailyReward"]["items"] = {{"card_sun_halo", 3}, {"pack_starter", 1}};
  std::filesystem::create_directories(folder.path / "backend" / "config");
  std::ofstream(folder.path / "backend" / "config" / "cards.json") << catalogue.dump();
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  const std::string text = Captured(options);
  EXPECT_NE(text.find("cards: the daily reward gives 100 FreeCurrency, 3 card_sun_halo, 1 pack_starter"), std::string::npos)
      << text;
  EXPECT_NE(text.find("cards: the pack opens and its cards join the collection"), std::string::npos) << text;
  EXPECT_EQ(text.find("cards: the pack did not open"), std::string::npos) << text;
}

// Looked at before the race and opened again after it, the season pass screen starts from
// the first look and its queued triggers play the race's experience in while the overlay
// holds the game's time.
TEST(MainRoad, TheSeasonPassOpenedAgainAfterARacePlaysTheRacesExperienceIn) {
  TestDataFolder folder;
  // No first-time flow opens the screen before the player does.
  ASSERT_TRUE(FirstLevelOutOfReach(folder));
  MainRoadOptions options;
  options.races = 1;
  options.laps = 1;
  options.dataFolder = folder.path;
  const std::string text = Captured(options);
  const std::size_t look = text.find("season pass screen, first look: the bar shows the level and experience of the pass");
  ASSERT_NE(look, std::string::npos) << text;
  const std::size_t race = text.find("results of race 1", look);
  ASSERT_NE(race, std::string::npos) << text;
  const std::size_t again = text.find("season pass screen, opened again: the bar starts from what the player saw last, "
                                      "the queued triggers play the new ",
                                      race);
  ASSERT_NE(again, std::string::npos) << text;
  EXPECT_NE(text.find("and it ends on the pass's experience", again), std::string::npos) << text;
  EXPECT_NE(text.find("season pass toast: +", look), std::string::npos) << text;
}

// A new player's first race pays the default season's first level: the toast plays its
// level-up, the player keeps playing for the session's next race, and back in the hub the
// first-time flow takes them through the free pack the level's reward holds.
TEST(MainRoad, AFreshRoadsFirstRaceOpensTheFirstTimeFlowAfterTheRaces) {
  TestDataFolder folder;
  MainRoadOptions options;
  options.laps = 1;
  options.dataFolder = folder.path;
  const std::string text = Captured(options);
  const std::size_t first = text.find("results of race 1");
  ASSERT_NE(first, std::string::npos) << text;
  const std::size_t levelUp = text.find("season pass toast: +200 XP, x1, the bar fills in 2 segments, 1 level reached", first);
  ASSERT_NE(levelUp, std::string::npos) << text;
  EXPECT_NE(text.find("the player presses keep playing for the next race", first), std::string::npos) << text;
  const std::size_t second = text.find("results of race 2", levelUp);
  ASSERT_NE(second, std::string::npos) << "the level's reward did not end the session" << text;
  std::size_t at = second;
  for (const char* step : {"first-time flow: the popup opens over the hub",
                           "first-time flow: the player claims the season pass's free level-1 reward",
                           "first-time flow: the free pack opens with ", "first-time flow: card 1 of ",
                           "first-time flow: the free pack held ",
                           "first-time flow: the player leaves the pack opening; the end screen offers",
                           "first-time flow: the player closes the end screen; the first-time flow is over",
                           "season pass screen, opened again: the bar starts from what the player saw last", "-- quit"}) {
    at = text.find(step, at);
    ASSERT_NE(at, std::string::npos) << step << "\n" << text;
  }
  EXPECT_EQ(text.find("first-time flow: the free pack never opened"), std::string::npos) << text;
  EXPECT_EQ(text.find("season pass has no free reward to claim"), std::string::npos) << text;
}

}  // namespace
