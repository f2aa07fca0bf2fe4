// The inventory's, the codex's and the store's answers as the back-end writes them: as text
// straight from the rows and from catalogue text written once, they must read byte for byte
// as a JSON object of the same members would, and follow the catalogue and the address.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "TestBackend.hpp"
#include "server/ServerContext.hpp"
#include "server/metagame/Grants.hpp"

namespace Server::Testing {

using nlohmann::json;

namespace {

// The two items differ where the answers do: "card" has no update time of its own and is served
// with the catalogue's 1700000000, while "coins" keeps its 1600000000. Likewise the image is a
// path that gets the server's address in front, and the logo is a full URL that must come through
// untouched.
json Catalogue(const char* cardName) {
  return json{{"update_time_sec", 1700000000},
              {"items",
               {{"card",
                 {{"name", cardName},
                  {"category", "cards"},
                  {"item_sets", {"cards", "epic"}},
                  {"max_count", 3},
                  {"string_properties", {{"rarity", "common"}, {"image", "/static/card.png"}, {"logo", "https://cdn.example/l.png"}}},
                  {"numeric_properties", {{"version", 1}}}}},
                {"coins",
                 {{"name", "Coins"}, {"category", "currency"}, {"description", "Shiny\nround"}, {"stackable", true},
                  {"consumable", true}, {"keep_zero", true}, {"update_time_sec", 1600000000},
                  {"consume_available_rewards", {{"guaranteed", {{"currencies", {{"gold", {{"count", {{"min", 1}, {"max", 1}}}}}}}}}}}}}}}};
}

// Both catalogue files must be complete before a ServerContext is built over these options, since
// a test sees later edits only through a new context.
ServerOptions WithCatalogues(const json& inventory) {
  ServerOptions options = TestOptions(FreshDataDir());
  options.configDir = options.dataDir / "config";
  std::filesystem::create_directories(options.configDir);
  std::ofstream(options.configDir / "inventory.json") << inventory.dump();
  std::ofstream(options.configDir / "economy.json")
      << json{{"store_items",
               {{"card_for_coins", {{"name", "A card"}, {"category", "cards"}, {"cost", {{"currencies", {{"coins", "30"}}}, {"sku", ""}}}}},
                {"gems", {{"name", "Gems"}, {"cost", {{"currencies", json::object()}, {"sku", "com.aerorig.gems"}}}}}}}}
             .dump();
  return options;
}

// Writes the row directly, with the property columns as raw text, so a test can store what is not
// JSON at all. The update time is always owned + 5, which OwnedItem counts on.
void Own(ServerContext& server, const std::string& user, const std::string& instance, const std::string& item,
         std::int64_t count, const std::string& strings, const std::string& numbers, std::int64_t owned) {
  server.Db().Execute(
      "INSERT INTO inventory (instance_id, user_id, item_id, count, string_props, numeric_props, owned_time, update_time)"
      " VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
      {instance, user, item, count, strings, numbers, owned, owned + 5});
}

std::string Call(ServerContext& server, const std::string& user, const std::string& id, const json& payload) {
  SessionClaims session;
  session.userId = user;
  return server.CallProcedure(session, id, payload.dump());
}

// An owned item as the answer holds it: the definition's fields with the instance's own.
json OwnedItem(const std::string& id, const std::string& instance, const char* count, json strings, json numbers,
               std::int64_t owned, json fields) {
  // Starts from what an item without a definition shows: empty texts, false flags and a max_count
  // of "0". Counts and times are strings in the answer, not numbers.
  json item{{"id", id},
            {"name", ""},
            {"description", ""},
            {"category", ""},
            {"item_sets", json::array()},
            {"count", count},
            {"max_count", "0"},
            {"stackable", false},
            {"consumable", false},
            {"string_properties", std::move(strings)},
            {"numeric_properties", std::move(numbers)},
            {"owned_time_sec", std::to_string(owned)},
            {"update_time_sec", std::to_string(owned + 5)},
            {"instance_id", instance},
            {"keep_zero", false}};
  // A definition's fields replace the defaults of the same name; an empty object leaves them all,
  // as for the item "gone".
  for (const auto& [key, value] : fields.items()) item[key] = value;
  return item;
}

}  // namespace

// Several instances of one kind, instances whose own properties differ from their kind's, an
// item the catalogue no longer holds and an instance id that needs escaping: each item reads
// as it did when the answer was one JSON object, and another player's items never show.
TEST(InventoryAnswers, OwnedItemsReadByteForByteAsOneJsonObjectWould) {
  ServerContext server(WithCatalogues(Catalogue("Card \"Ace\" \u00e9")));
  server.SetPublicBaseUrl("http://10.0.0.7:7350");
  // Rows go in as b-2, a-1, c-3 with owned times 300, 200, 100, so neither the order of insertion
  // nor that of time, rising or falling, gives the a-1, b-2, c-3 that the answer needs.
  Own(server, "p1", "b-2", "card", 1, R"({"rarity":"rare"})", R"({"level":2.5})", 300);
  Own(server, "p1", "a-1", "card", 1, "{}", "{}", 200);
  Own(server, "p1", "c-3", "card", 1, "{}", "{}", 100);
  // Numeric properties that do not parse must read as an empty object, without failing the whole
  // answer.
  Own(server, "p1", "d-4", "coins", 7, "{}", "not json", 400);
  Own(server, "p1", "e-5", "gone", 2, R"({"k":"/static/x.png"})", "{}", 500);
  Own(server, "p1", "odd\"id\\", "coins", 1, "{}", "{}", 600);
  Own(server, "p2", "f-6", "card", 1, "{}", "{}", 700);

  const json card{{"name", "Card \"Ace\" \u00e9"}, {"category", "cards"}, {"item_sets", {"cards", "epic"}}, {"max_count", "3"}};
  const json coins{{"name", "Coins"}, {"category", "currency"}, {"description", "Shiny\nround"},
                   {"stackable", true}, {"consumable", true}, {"keep_zero", true}};
  const json cardStrings{{"rarity", "common"}, {"image", "http://10.0.0.7:7350/static/card.png"}, {"logo", "https://cdn.example/l.png"}};
  // Instance properties are laid over the definition's: "rare" replaces "common", image and logo
  // stay, and level 2.5 joins version 1.
  json rareStrings = cardStrings;
  rareStrings["rarity"] = "rare";
  const json cards{{"a-1", OwnedItem("card", "a-1", "1", cardStrings, {{"version", 1}}, 200, card)},
                   {"b-2", OwnedItem("card", "b-2", "1", rareStrings, {{"version", 1}, {"level", 2.5}}, 300, card)},
                   {"c-3", OwnedItem("card", "c-3", "1", cardStrings, {{"version", 1}}, 100, card)}};
  json all = cards;
  all["d-4"] = OwnedItem("coins", "d-4", "7", json::object(), json::object(), 400, coins);
  // The address is put before a "/static/" path even in an instance's own property, with no
  // definition behind it.
  all["e-5"] = OwnedItem("gone", "e-5", "2", {{"k", "http://10.0.0.7:7350/static/x.png"}}, json::object(), 500, json::object());
  all["odd\"id\\"] = OwnedItem("coins", "odd\"id\\", "1", json::object(), json::object(), 600, coins);

  // An empty category asks for everything, and an unknown one gives an empty object rather than an
  // error.
  const struct {
    const char* category;
    json items;
  } cases[] = {{"", all}, {"cards", cards}, {"nothing", json::object()}};
  for (const auto& [category, items] : cases) {
    const std::string answer = Call(server, "p1", "RPC_ID_INVENTORY_LIST_INVENTORY", {{"item_category", category}});
    // Compares text, not parsed values, so member order, spacing, escapes and number format all
    // count. The library keeps object members sorted by key, which fixes the order expected here.
    EXPECT_EQ(answer, json({{"items", items}}).dump()) << "category " << category;
  }
  // The same items asked for in process, as a JSON value, must agree with the answer sent as text.
  EXPECT_EQ(MetaGame::OwnedItems(server, "p1", "cards"), json({{"items", cards}}));
}

// The codex and the store are written once, yet the codex follows the back-end's address, and
// a changed catalogue is what the next start serves.
TEST(InventoryAnswers, TheCodexAndTheStoreFollowTheAddressAndTheCatalogue) {
  ServerOptions options = WithCatalogues(Catalogue("Card"));
  json firstStore;
  {
    ServerContext server(options);
    server.SetPublicBaseUrl("http://first:1");
    for (const char* category : {"", "cards", "nothing"}) {
      const std::string codex = Call(server, "p1", "RPC_ID_INVENTORY_LIST", {{"item_category", category}});
      // Parsing and dumping again sorts the members and drops spare whitespace, so the text
      // survives unchanged only if it was already in that form.
      EXPECT_EQ(codex, json::parse(codex).dump()) << "members in a JSON object's order, category " << category;
    }
    json codex = json::parse(Call(server, "p1", "RPC_ID_INVENTORY_LIST", {{"item_category", ""}}));
    EXPECT_EQ(codex["items"].size(), 2u);
    EXPECT_EQ(codex["items"]["card"]["string_properties"]["image"], "http://first:1/static/card.png");
    EXPECT_EQ(codex["items"]["card"]["update_time_sec"], "1700000000");
    EXPECT_EQ(codex["items"]["coins"]["update_time_sec"], "1600000000");
    EXPECT_TRUE(codex["items"]["coins"].contains("consume_available_rewards"));
    const json cards = json::parse(Call(server, "p1", "RPC_ID_INVENTORY_LIST", {{"item_category", "cards"}}));
    // Only the card remains, since coins is in the category "currency".
    EXPECT_EQ(cards["items"].size(), 1u);
    EXPECT_EQ(cards["items"]["card"], codex["items"]["card"]);

    // Changed on the running server after the codex has been served, so text kept with the first
    // address in it would show up in the next answer.
    server.SetPublicBaseUrl("http://second:2");
    codex = json::parse(Call(server, "p1", "RPC_ID_INVENTORY_LIST", {{"item_category", ""}}));
    EXPECT_EQ(codex["items"]["card"]["string_properties"]["image"], "http://second:2/static/card.png");

    const std::string store = Call(server, "p1", "RPC_ID_ECONOMY_STORE_GET", json::object());
    EXPECT_EQ(store, json::parse(store).dump());
    firstStore = json::parse(store);
    ASSERT_EQ(firstStore["store_items"].size(), 2u);
    // economy.json holds the store items as an object keyed by id; the answer holds them as an
    // array, each with its id inside, and "card_for_coins" comes before "gems".
    EXPECT_EQ(firstStore["store_items"][0]["id"], "card_for_coins");
    EXPECT_EQ(firstStore["store_items"][0]["cost"]["currencies"]["coins"], "30");
    EXPECT_EQ(firstStore["store_items"][1]["cost"]["sku"], "com.aerorig.gems");
    EXPECT_EQ(firstStore["placements"], json::array());
  }

  // The first server is gone by now, as its block has ended. Opening the stream empties the old
  // file, so nothing of the former catalogue is left behind the new text.
  std::ofstream(options.configDir / "inventory.json") << Catalogue("Renamed").dump();
  json economy = json::parse(std::ifstream(options.configDir / "economy.json"));
  economy["store_items"]["card_for_coins"]["cost"]["currencies"]["coins"] = "45";
  std::ofstream(options.configDir / "economy.json") << economy.dump();
  // Built from the same options, hence over the same data folder: what the first server stored
  // there must not win over the edited files.
  ServerContext restarted(options);
  const json codex = json::parse(Call(restarted, "p1", "RPC_ID_INVENTORY_LIST", {{"item_category", ""}}));
  EXPECT_EQ(codex["items"]["card"]["name"], "Renamed");
  const json store = json::parse(Call(restarted, "p1", "RPC_ID_ECONOMY_STORE_GET", json::object()));
  EXPECT_EQ(store["store_items"][0]["cost"]["currencies"]["coins"], "45");
}

}  // namespace Server::Testing
