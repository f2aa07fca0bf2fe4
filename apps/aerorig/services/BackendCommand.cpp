/*
 * Runs the game's back-end in two ways: beside the game, where a failed start gives null and the
 * game plays offline, and as a command that serves until it is told to stop. Both settle the data
 * folder first, then the store's public key, and only then build the server, which takes both from
 * its options.
 */
#include "services/BackendCommand.hpp"
#include "services/PlatformServices.hpp"

#include <algorithm>
#include <cctype>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "platform/vendors/store/StoreSigningKey.hpp"
#include "server/EmbeddedBackend.hpp"

namespace Aerorig {

namespace {

// A volatile sig_atomic_t is what a signal handler may portably write; RunBackend's loop polls it.
volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

std::filesystem::path DefaultDataDir() { return Platform::DataFolder::Path() / "backend"; }

bool IsKeyText(const std::string& text) {
  // Accepts lower case only, so StorePublicKeyIn lowers the text before asking.
  return text.size() == 64 && std::all_of(text.begin(), text.end(), [](char c) {
           return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
         });
}

// The store's public key the file holds (64 hex digits, blanks around them aside).
std::string StorePublicKeyIn(const std::filesystem::path& file) {
  // Reading by word skips leading blanks and stops at the next one; a missing or blank file fails
  // the read and throws.
  std::ifstream in(file);
  std::string text;
  if (!(in >> text)) throw std::runtime_error("cannot read the store's public key from " + file.string());
  // The cast matters: tolower is undefined for negative char values.
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!IsKeyText(text)) throw std::runtime_error(file.string() + " holds no store public key (64 hex digits)");
  return text;
}

}  // namespace

std::unique_ptr<Server::EmbeddedBackend> StartEmbeddedBackend() {
  Server::ServerOptions options;
  options.dataDir = DefaultDataDir();
  options.ioThreads = 2;
  PlatformServices::ConfigureBackend(options);
  // The key is loaded inside the try too, so a key that cannot be read or made also means offline
  // play.
  try {
    options.storeReceiptPublicKey =
        Platform::Store::StoreSigningKey::LoadOrCreate(Platform::Store::StoreSigningKey::FolderBeside(options.dataDir))
            .publicKeyHex;
    auto backend = std::make_unique<Server::EmbeddedBackend>(options);
    std::printf("aerorig: embedded back-end on %s\n", backend->BaseUrl().c_str());
    return backend;
  } catch (const std::exception& e) {
    std::printf("aerorig: the embedded back-end did not start (%s); playing offline\n", e.what());
    return nullptr;
  }
}

Server::ServerOptions BackendCommandOptions(Server::ServerOptions parsed, const std::filesystem::path& storePublicKeyFile) {
  // Must come before the key, whose folder is derived from the data folder.
  if (parsed.dataDir.empty()) parsed.dataDir = DefaultDataDir();
  parsed.storeReceiptPublicKey =
      !storePublicKeyFile.empty()
          ? StorePublicKeyIn(storePublicKeyFile)
          : Platform::Store::StoreSigningKey::LoadOrCreate(Platform::Store::StoreSigningKey::FolderBeside(parsed.dataDir))
                .publicKeyHex;
  PlatformServices::ServeShippedPictures(parsed);
  return parsed;
}

int RunBackend(Server::ServerOptions parsed, const std::filesystem::path& storePublicKeyFile) {
  // Line buffering shows each line at once even when the output goes to a pipe or file.
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Platform::Console::SetEcho(true);
  // Set before the server starts, so a signal during the start is remembered and the loop ends at
  // once.
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
    const Server::ServerOptions options = BackendCommandOptions(std::move(parsed), storePublicKeyFile);
    Server::EmbeddedBackend backend(options);
    std::printf("aerorig backend: serving on %s, data in %s, static files from %s\n", backend.BaseUrl().c_str(),
                options.dataDir.string().c_str(), options.staticDir.string().c_str());
    while (!g_stop) std::this_thread::sleep_for(std::chrono::milliseconds(100));
    std::printf("aerorig backend: stopping\n");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "aerorig backend: %s\n", e.what());
    return 1;
  }
  return 0;
}

}  // namespace Aerorig
