#pragma once
// `aerorig backend [--port P] [--data DIR] [--expose-email-codes] [--store-public-key FILE]`:
// the embedded back-end alone, until interrupted.
// The game's own run starts the same back-end in-process (StartEmbeddedBackend).
//
// Real-money items are granted for receipts the platform store signed: the back-end trusts
// the store's public key it is given, by default the store stand-in's beside its data folder
// (made there at the store's first start).

#include <filesystem>
#include <memory>

#include "server/ServerOptions.hpp"

namespace Server {
class EmbeddedBackend;
}

namespace Aerorig {

// Without a data folder in `options`, the store goes under the device's, in `backend`.
int RunBackend(Server::ServerOptions options, const std::filesystem::path& storePublicKeyFile = {});
// The options `aerorig backend` serves with: the parsed ones, the store's default folder, the
// platform store's public key (from the file, else the stand-in's), and the game's shipped
// pictures as its static files, so the cards and packs of its catalogue download from it as
// they do from the game's own. Throws std::runtime_error for a key file that holds no key.
Server::ServerOptions BackendCommandOptions(Server::ServerOptions parsed, const std::filesystem::path& storePublicKeyFile = {});

// The embedded back-end on a free loopback port, with its store under the device's data
// folder; none (and a line saying why) when it cannot start, so the game still runs offline.
std::unique_ptr<Server::EmbeddedBackend> StartEmbeddedBackend();

}  // namespace Aerorig
