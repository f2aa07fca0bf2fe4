// A deployment's catalogues are read once at start: a number that would stall or overflow the
// requests that read it stops the start, and the reason names the file and the field.

#include <fstream>

#include "TestBackend.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// The level count defaults to 3, so a case varies only the requirements unless it is the level
// count itself that is wrong, as with 2147483647.
json Pass(json requirements, json levels = 3) {
  return json{{"passes", json::array({{{"pass_id", "S"}, {"total_levels", levels}, {"xp_level_requirements", requirements}}})}};
}

// The catalogue holds the card "ember" because the guaranteed case draws from it, which leaves the
// count of -1 as what is wrong there.
json Pack(json pack) {
  return json{{"cards", {{"ember", {{"rarity", "common"}}}}}, {"config", {{"packsOpenConfig", {{"packs", {{"starter", pack}}}}}}}};
}

// The rewards sit under the item "box", so the paths expected for these cases begin with
// store_items.box.available_rewards.
json StoreItem(json rewards) {
  return json{{"store_items", {{"box", {{"name", "Box"}, {"available_rewards", rewards}}}}}};
}

}  // namespace

TEST(CatalogueChecks, AFieldThatWouldStallOrOverflowARequestStopsTheStartNamingIt) {
  struct Case {
    // The name has no extension; ".json" is added both when the file is written and when the
    // reason is searched.
    const char* file;
    json catalogue;
    // A dotted path from the catalogue's root with array indexes in brackets, looked for as a
    // substring of the reason.
    const char* field;
  } cases[] = {
      {"season_pass", Pass({{{"starting_level", 1}, {"xp_per_level", "-9223372036854775808"}}}),
       "passes[0].xp_level_requirements[0].xp_per_level"},
      {"season_pass", Pass({{{"starting_level", 1}, {"xp_per_level", 0}}}), "passes[0].xp_level_requirements[0].xp_per_level"},
      {"season_pass", Pass({{{"starting_level", 1}}}), "passes[0].xp_level_requirements[0].xp_per_level"},
      {"season_pass", Pass({{{"starting_level", 1}, {"xp_per_level", 100}}}, 2147483647), "passes[0].total_levels"},
      {"season_pass", json{{"xp_events", {{"dnf", "9223372036854775807"}}}}, "xp_events.dnf"},
      {"cards", Pack({{"rolledCardRewards", {{{"rolls", 2147483647}, {"cardPools", json::array()}}}}}),
       "config.packsOpenConfig.packs.starter.rolledCardRewards[0].rolls"},
      {"cards", Pack({{"guaranteedCardRewards", {{{"count", -1}, {"cardPool", {"ember"}}}}}}),
       "config.packsOpenConfig.packs.starter.guaranteedCardRewards[0].count"},
      {"economy", StoreItem({{"max_rolls", 2147483648LL}, {"weighted", json::array()}}), "store_items.box.available_rewards.max_rolls"},
      {"economy",
       StoreItem({{"guaranteed", {{"currencies", {{"coins", {{"count", {{"min", "-9223372036854775808"}, {"max", 5}}}}}}}}}}),
       "store_items.box.available_rewards.guaranteed.currencies.coins.count.min"},
      {"tiers", json{{"tiers", {{"Base", {{"completed", 0}, {"xp", {{"multiplier", 1e300}}}}}}}}, "tiers.Base.xp.multiplier"},
  };
  for (const Case& c : cases) {
    ServerOptions options = TestOptions(FreshDataDir());
    options.configDir = options.dataDir / "config";
    // An ofstream does not create directories, so without this the catalogue would silently not be
    // written.
    std::filesystem::create_directories(options.configDir);
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the server reads it.
    std::ofstream(options.configDir / (std::string(c.file) + ".json")) << c.catalogue.dump();
    try {
      BackendServer server(options);
      // This records a failure without leaving the test, so the remaining cases still run.
      ADD_FAILURE() << c.field << ": the server started";
    } catch (const std::runtime_error& error) {
      const std::string reason = error.what();
      EXPECT_NE(reason.find(std::string(c.file) + ".json"), std::string::npos) << reason;
      EXPECT_NE(reason.find(c.field), std::string::npos) << reason;
    }
  }
}

}  // namespace Server::Testing
