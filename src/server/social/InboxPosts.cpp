/*
 * Registers the inbox catalogue, the table of deliveries and its cleanup, and copies catalogue
 * posts into a player's messages. A delivery row per identity and post key records what a player
 * has had, so repeated calls add just the posts that are new to them.
 */
#include "server/social/InboxPosts.hpp"

#include <nlohmann/json.hpp>

#include "server/ServerContext.hpp"
#include "server/procedures/ProcedureTable.hpp"
#include "server/store/Crypto.hpp"
#include "server/store/Database.hpp"

namespace Server {

namespace {

using nlohmann::json;

// A missing field and one of another type both read as empty text, so a flawed post does not throw
// here.
std::string Text(const json& post, const char* key) {
  auto it = post.find(key);
  return it != post.end() && it->is_string() ? it->get<std::string>() : std::string();
}

// Must stay valid JSON. Delivery stores a post's text as written, {player} included.
const char* kDefaultInbox = R"json({
  "welcome": [
    {
      "key": "welcome",
      "title": "Welcome to Aerorig Racer",
      "text": "<h2>Welcome, {player}!</h2><br><p>Your ship is fuelled and the grid is waiting. Win races to earn coins and climb the tiers.</p><a href=\"aerorig://garage\">Open the garage</a>",
      "image_url": "",
      "metadata": {"Categories": "News"}
    },
    {
      "key": "race-tips",
      "title": "Race tips",
      "text": "<p style=\"color: rgb(255, 200, 0)\">Boost out of every corner.</p><ul><li>Brake before the turn</li><br><li>Draft behind a rival</li></ul>",
      "image_url": "",
      "metadata": {"AutoDelete": "30"}
    },
    {
      "key": "season-one",
      "title": "Season one",
      "text": "<p>Season one has begun: every race earns season experience.</p>",
      "image_url": "",
      "metadata": {"Feature": "true", "ShowFeaturedSubject": "true", "Advertisement": "dark"}
    }
  ]
})json";

}  // namespace

void RegisterInboxPosts(ProcedureTable& table) {
  table.AddDefaultCatalogue("inbox", kDefaultInbox);
  // The primary key over both columns is what makes a second claim of the same post fail.
  table.AddSchema(
      "CREATE TABLE IF NOT EXISTS lo_inbox_deliveries (identity TEXT NOT NULL, post_key TEXT NOT NULL,"
      " PRIMARY KEY (identity, post_key));");
  // Matches the account's user id against identity, so deliveries have to be recorded under that
  // id to be removed with the account.
  table.OnAccountDeleted([](Database& db, const std::string& userId) {
    db.Execute("DELETE FROM lo_inbox_deliveries WHERE identity = ?", {userId});
  });
}

void DeliverWelcomePosts(ServerContext& server, const std::string& identity) {
  const json& welcome = server.Config("inbox").value("welcome", json::array());
  if (!welcome.is_array()) return;
  const std::int64_t now = NowSeconds();
  // Claim and message are written in one transaction, so a failed message insert does not leave
  // its post marked as delivered.
  server.Db().Transaction([&] {
    for (const json& post : welcome) {
      if (!post.is_object()) continue;
      // A post without a key goes by its title, so retitling it makes it a new post that is
      // delivered again; with a key, the title can change freely.
      const std::string key = Text(post, "key").empty() ? Text(post, "title") : Text(post, "key");
      // Once per player: the delivery row is the claim.
      if (server.Db().Execute("INSERT OR IGNORE INTO lo_inbox_deliveries (identity, post_key) VALUES (?, ?)",
                              {identity, key}) == 0)
        continue;
      // Metadata that is absent or not an object is stored as {}, so the column holds an object's
      // text either way.
      const json metadata = post.contains("metadata") && post["metadata"].is_object() ? post["metadata"] : json::object();
      server.Db().Execute(
          "INSERT INTO lo_messages (id, identity, title, text, image_url, metadata, send_time, create_time, update_time)"
          " VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)",
          {NewUuid(), identity, Text(post, "title"), Text(post, "text"), Text(post, "image_url"), metadata.dump(), now,
           now, now});
    }
  });
}

}  // namespace Server
