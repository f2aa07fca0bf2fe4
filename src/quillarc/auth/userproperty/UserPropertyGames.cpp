/*
 * Writes the games map as compact JSON text, with fields in the order they are assigned here
 * because ordered_json keeps insertion order.
 */
#include "quillarc/auth/userproperty/UserPropertyGames.hpp"

#include <nlohmann/json.hpp>

namespace Quillarc::Framework::Systems::UserProperty {

std::string UserPropertyGames::ToJson() const {
  // An explicit object makes an empty map give {"Games":{}} rather than a null.
  nlohmann::ordered_json games = nlohmann::ordered_json::object();
  for (const auto& [id, game] : Games) {
    nlohmann::ordered_json entry;
    entry["GameId"] = game.GameId;
    entry["Sessions"] = game.Sessions;
    entry["TimePlayed"] = game.TimePlayed;
    entry["LastPlayed"] = game.LastPlayed;
    games[id] = std::move(entry);
  }
  nlohmann::ordered_json document;
  document["Games"] = std::move(games);
  return document.dump();
}

}  // namespace Quillarc::Framework::Systems::UserProperty
