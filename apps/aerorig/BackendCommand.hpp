#pragma once
// `aerorig backend [--port P] [--data DIR]`: the embedded back-end alone, until interrupted.
// The game's own run starts the same back-end in-process (StartEmbeddedBackend).

#include <memory>

namespace Server {
class EmbeddedBackend;
}

namespace Aerorig {

int RunBackend(int argc, char** argv);

// The embedded back-end on a free loopback port, with its store under the device's data
// folder; none (and a line saying why) when it cannot start, so the game still runs offline.
std::unique_ptr<Server::EmbeddedBackend> StartEmbeddedBackend();

}  // namespace Aerorig
