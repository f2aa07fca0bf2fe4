#pragma once
// The posts a new player finds in the live-operations inbox: the data folder's catalogue
// "inbox.json", {"welcome": [{"title", "text", "image_url", "metadata": {...}}]}, written
// with a few starting posts when the folder has none.

#include <string>

namespace Server {

class ServerContext;

// Puts the welcome posts into the inbox of an identity the service has just met.
void DeliverWelcomePosts(ServerContext& server, const std::string& identity);

}  // namespace Server
