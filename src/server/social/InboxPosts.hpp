#pragma once
// The posts every player finds in the live-operations inbox: the data folder's catalogue
// "inbox.json", {"welcome": [{"key", "title", "text", "image_url", "metadata": {...}}]},
// written with a few starting posts when the folder has none. Each post reaches each player
// once, by its key: a post added to the catalogue later reaches the players already there.

#include <string>

namespace Server {

class ServerContext;

// Puts the welcome posts the identity has not had yet into its inbox.
void DeliverWelcomePosts(ServerContext& server, const std::string& identity);

}  // namespace Server
