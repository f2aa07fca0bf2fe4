/*
 * Builds the built-in economy and inventory catalogues as JSON and writes each one into the config
 * folder when no file of that name is there. The two are tied by id: an item named in a store
 * reward needs an entry under the inventory catalogue's items, because GrantReward refuses an id
 * it cannot find there. SeedDefaultCatalogues walks the map from DefaultCatalogues and gives a
 * file its real name only after its text has been written.
 */
#include "server/metagame/DefaultCatalogues.hpp"

#include <fstream>
#include <system_error>

namespace Server::MetaGame {

using nlohmann::json;

namespace {

// Equal bounds make a fixed amount: for Count(300), Draw asks Random for a number below 300 - 300
// + 1 = 1, gets 0 and returns 300. Bounds that differ would make it a random range.
json Count(std::int64_t amount) { return json{{"count", {{"min", amount}, {"max", amount}}}}; }

// The sku decides which way Purchase goes: without one it charges cost.currencies, with one it
// wants a receipt for that product and leaves the currencies alone. In GemBox_Rare the weights 3
// and 1 add up to 4, so a pick of 0, 1 or 2 gives 30 GemCommon and a pick of 3 gives 10 GemRare.
json Economy() {
  // The starting amounts are JSON numbers and the prices below are strings; PositiveCounts takes
  // both. A player already in economy_users gets nothing from a later change to the starting
  // wallet.
  return json{
      {"initialize_user", {{"currencies", {{"FreeCurrency", 500}, {"PremiumCurrency", 20}}}}},
      {"store_items",
       {{"Trail_Neon",
         {{"name", "Neon Trail"},
          {"description", "A trail that glows behind the ship."},
          {"category", "trails"},
          {"cost", {{"currencies", {{"FreeCurrency", "250"}}}, {"sku", ""}}},
          {"available_rewards", {{"guaranteed", {{"items", {{"trail_neon", Count(1)}}}}}}},
          {"additional_properties", {{"image", "https://cdn.aerorig.example/store/trail_neon.png"}}}}},
        {"Emote_Wave",
         {{"name", "Wave"},
          {"description", "Wave at the other racers."},
          {"category", "emotes"},
          {"cost", {{"currencies", {{"PremiumCurrency", "10"}}}, {"sku", ""}}},
          {"available_rewards", {{"guaranteed", {{"items", {{"emote_wave", Count(1)}}}}}}},
          {"additional_properties", {{"image", "https://cdn.aerorig.example/store/emote_wave.png"}}}}},
        {"FreeCurrency_Stack",
         {{"name", "Stack of Tokens"},
          {"category", "currency"},
          {"cost", {{"currencies", {{"PremiumCurrency", "5"}}}, {"sku", ""}}},
          {"available_rewards", {{"guaranteed", {{"currencies", {{"FreeCurrency", Count(300)}}}}}}}}},
        {"GemBox_Rare",
         {{"name", "Rare Gem Box"},
          {"category", "gems"},
          {"cost", {{"currencies", {{"PremiumCurrency", "25"}}}, {"sku", ""}}},
          {"available_rewards",
           {{"max_rolls", 1},
            {"weighted",
             {{{"weight", 3}, {"currencies", {{"GemCommon", Count(30)}}}},
              {{"weight", 1}, {"currencies", {{"GemRare", Count(10)}}}}}}}}}},
        {"SeasonPass_Generic_Premium",
         {{"name", "Season Pass Premium"},
          {"description", "Opens the season pass's premium rail."},
          {"category", "season_pass"},
          {"cost", {{"currencies", {{"PremiumCurrency", "15"}}}, {"sku", ""}}},
          {"available_rewards", {{"guaranteed", {{"items", {{"SeasonPass_Generic_Premium", Count(1)}}}}}}}}},
        // The gem packs the platform store sells ("Purchase-Config"): granted for the store's
        // receipt of the product named by the sku.
        {"gems_small",
         {{"name", "Pouch of Gems"},
          {"category", "gems"},
          {"cost", {{"currencies", json::object()}, {"sku", "com.tessarine.aerorigracer.gems_small"}}},
          {"available_rewards", {{"guaranteed", {{"currencies", {{"GemCommon", Count(50)}}}}}}}}},
        {"gems_large",
         {{"name", "Chest of Gems"},
          {"category", "gems"},
          {"cost", {{"currencies", json::object()}, {"sku", "com.tessarine.aerorigracer.gems_large"}}},
          {"available_rewards", {{"guaranteed", {{"currencies", {{"GemCommon", Count(300)}}}}}}}}},
        {"PremiumCurrency_Small",
         {{"name", "Handful of Crowns"},
          {"category", "currency"},
          {"cost", {{"currencies", json::object()}, {"sku", "com.aerorig.premium.small"}}},
          {"available_rewards", {{"guaranteed", {{"currencies", {{"PremiumCurrency", Count(100)}}}}}}}}}}}};
}

// The cards and the pack of the card catalogue, as the collection shows them. Their pictures
// are files of the back-end's static folder: each card its own hero image over the face and
// back every card shares.
json CardDefinition(const std::string& id, const char* name, const char* rarity) {
  // The picture's path is built from the id, so a new card needs a file of that same name. The
  // /static/ prefix has to stay: ServedStringProperties looks for it to put the public base
  // address in front.
  return json{{"name", name},
              {"category", "cards"},
              {"string_properties",
               {{"rarity", rarity},
                {"image", "/static/" + id + ".png"},
                {"back", "/static/card_background.png"},
                {"card_back", "/static/card_back.png"}}},
              {"numeric_properties", {{"version", 1}}}};
}

// The keys under items are the ids that rewards name, so renaming one here means renaming it in
// Economy() too. An entry with max_count 1 can be held once: a grant to a player who has it adds
// no row.
json Inventory() {
  // CodexUpdateTime hands out this fixed number; editing the items below does not move it.
  return json{{"update_time_sec", 1767225600},
              {"items",
               {{"card_ember_wing", CardDefinition("card_ember_wing", "Ember Wing", "common")},
                {"card_tide_runner", CardDefinition("card_tide_runner", "Tide Runner", "common")},
                {"card_dust_devil", CardDefinition("card_dust_devil", "Dust Devil", "common")},
                {"card_gale_hook", CardDefinition("card_gale_hook", "Gale Hook", "common")},
                {"card_storm_lance", CardDefinition("card_storm_lance", "Storm Lance", "rare")},
                {"card_frost_spiral", CardDefinition("card_frost_spiral", "Frost Spiral", "rare")},
                {"card_sun_halo", CardDefinition("card_sun_halo", "Sun Halo", "epic")},
                {"pack_starter",
                 {{"name", "Starter Pack"},
                  {"category", "packs"},
                  {"string_properties", {{"texture", "/static/pack_starter.png"}, {"mask", "/static/pack_starter_mask.png"}}},
                  {"numeric_properties", {{"version", 1}}}}},
                {"trail_neon",
                 {{"name", "Neon Trail"},
                  {"category", "trails"},
                  {"max_count", 1},
                  {"string_properties", {{"image", "https://cdn.aerorig.example/items/trail_neon.png"}}}}},
                {"ship_ufo_gold",
                 {{"name", "Golden UFO"},
                  {"category", "ships"},
                  {"max_count", 1},
                  {"string_properties", {{"image", "https://cdn.aerorig.example/items/ship_ufo_gold.png"}}}}},
                {"SeasonPass_Generic_Premium",
                 {{"name", "Season Pass Premium"}, {"category", "season_pass"}, {"max_count", 1}}},
                {"emote_wave",
                 {{"name", "Wave"},
                  {"category", "emotes"},
                  {"max_count", 1},
                  {"string_properties", {{"image", "https://cdn.aerorig.example/items/emote_wave.png"}}}}}}}};
}

}  // namespace

// Each key is both the file name without its extension and the name the server's Config is asked
// for, so the two must stay the same.
std::map<std::string, json> DefaultCatalogues() { return {{"economy", Economy()}, {"inventory", Inventory()}}; }

// Stops at the first failure; a catalogue moved into place before it stays there, and the next
// start goes on with the ones still absent.
bool SeedDefaultCatalogues(const std::filesystem::path& configDir) {
  std::error_code error;
  // The error code is tested and not the returned bool, which is also false when the folder was
  // already there.
  std::filesystem::create_directories(configDir, error);
  if (error) return false;
  for (const auto& [name, catalogue] : DefaultCatalogues()) {
    const std::filesystem::path file = configDir / (name + ".json");
    // A file that exists is left as it is, however old, so a default changed in the code does not
    // reach a folder that has already been seeded.
    if (std::filesystem::exists(file, error)) continue;
    // Written beside and moved in, so a start that stops halfway leaves no half a catalogue.
    const std::filesystem::path partial = configDir / (name + ".json.partial");
    {
      // Truncating clears what an interrupted start may have left in the partial file. The inner
      // block ends the stream's life, so the file is closed before it is renamed.
      std::ofstream out(partial, std::ios::trunc);
      out << catalogue.dump(2) << '\n';
      if (!out) return false;
    }
    // Both paths lie in the same folder, so this is a plain rename and not a copy between file
    // systems, which rename cannot do.
    std::filesystem::rename(partial, file, error);
    if (error) return false;
  }
  // Also reached when every file was there and nothing had to be written.
  return true;
}

}  // namespace Server::MetaGame
