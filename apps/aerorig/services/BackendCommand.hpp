#pragma once
// `aerorig backend [--port P] [--data DIR] [--expose-email-codes]`: the embedded back-end
// alone, until interrupted.
// The game's own run starts the same back-end in-process (StartEmbeddedBackend).

#include <memory>

#include "server/ServerOptions.hpp"

namespace Server {
class EmbeddedBackend;
}

namespace Aerorig {

// Without a data folder in `options`, the store goes under the device's, in `backend`.
int RunBackend(Server::ServerOptions options);
// The options `aerorig backend` serves with: the parsed ones, the store's default folder, and
// the game's shipped pictures as its static files, so the cards and packs of its catalogue
// download from it as they do from the game's own.
Server::ServerOptions BackendCommandOptions(Server::ServerOptions parsed);

// The embedded back-end on a free loopback port, with its store under the device's data
// folder; none (and a line saying why) when it cannot start, so the game still runs offline.
std::unique_ptr<Server::EmbeddedBackend> StartEmbeddedBackend();

}  // namespace Aerorig
