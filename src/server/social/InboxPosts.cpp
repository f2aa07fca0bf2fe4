#include "server/social/InboxPosts.hpp"

#include <nlohmann/json.hpp>

#include "server/ServerContext.hpp"
#include "server/procedures/ProcedureTable.hpp"
#include "server/store/Crypto.hpp"

namespace Server {

namespace {

using nlohmann::json;

std::string Text(const json& post, const char* key) {
  auto it = post.find(key);
  return it != post.end() && it->is_string() ? it->get<std::string>() : std::string();
}

const char* kDefaultInbox = R"json({
  "welcome": [
    {
      "title": "Welcome to Aerorig Racer",
      "text": "<h2>Welcome, {player}!</h2><p>Your ship is fuelled and the grid is waiting. Win races to earn coins and climb the tiers.</p><a href=\"aerorig://garage\">Open the garage</a>",
      "image_url": "",
      "metadata": {"Categories": "News"}
    },
    {
      "title": "Race tips",
      "text": "<p style=\"color: rgb(255, 200, 0)\">Boost out of every corner.</p><ul><li>Brake before the turn</li><li>Draft behind a rival</li></ul>",
      "image_url": "",
      "metadata": {"AutoDelete": "30"}
    },
    {
      "title": "Season one",
      "text": "<p>Season one has begun: every race earns season experience.</p>",
      "image_url": "",
      "metadata": {"Feature": "true", "ShowFeaturedSubject": "true", "Advertisement": "dark"}
    }
  ]
})json";

}  // namespace

void RegisterInboxPosts(ProcedureTable& table) { table.AddDefaultCatalogue("inbox", kDefaultInbox); }

void DeliverWelcomePosts(ServerContext& server, const std::string& identity) {
  const json& welcome = server.Config("inbox").value("welcome", json::array());
  if (!welcome.is_array()) return;
  const std::int64_t now = NowSeconds();
  server.Db().Transaction([&] {
    for (const json& post : welcome) {
      if (!post.is_object()) continue;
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
