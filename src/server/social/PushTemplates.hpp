#pragma once
// The words of a push from one player to another are the game's, never the sender's: the
// catalogue "push_templates" holds each kind of push (by the subject and code of its data)
// with its title and bodies, and the server fills in what it knows itself, the sender's name,
// the challenge's name, the receiver's rank. The sender's own title and body only pick which
// of a kind's titles and bodies it meant.

#include <string>

#include <nlohmann/json.hpp>

#include "server/ServerContext.hpp"

namespace Server::Push {

struct ComposedPush {
  nlohmann::json templates;  // {"en": {"title", "body", "data": {"language": "en"}}}
  nlohmann::json data;       // the push's data map, as the receiving game reads it
};

// The game's push of the kind the request's data names, from sender to receiver (back-end
// user ids). Throws PushRefusal for a kind the game does not send, or a challenge the two
// do not share.
ComposedPush Compose(ServerContext& server, const std::string& senderId, const std::string& receiverId,
                     const nlohmann::json& templates, const nlohmann::json& data);

// The catalogue a fresh deployment starts with (JSON text).
extern const char* const kDefaultPushTemplates;

}  // namespace Server::Push
