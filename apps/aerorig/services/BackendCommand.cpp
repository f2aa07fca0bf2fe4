#include "services/BackendCommand.hpp"
#include "services/PlatformServices.hpp"

#include <csignal>
#include <cstdio>
#include <string>
#include <thread>
#include <utility>

#include "platform/engine/core/Console.hpp"
#include "platform/engine/device/DataFolder.hpp"
#include "server/EmbeddedBackend.hpp"

namespace Aerorig {

namespace {

volatile std::sig_atomic_t g_stop = 0;

void OnSignal(int) { g_stop = 1; }

std::filesystem::path DefaultDataDir() { return Platform::DataFolder::Path() / "backend"; }

}  // namespace

std::unique_ptr<Server::EmbeddedBackend> StartEmbeddedBackend() {
  Server::ServerOptions options;
  options.dataDir = DefaultDataDir();
  options.ioThreads = 2;
  PlatformServices::ConfigureBackend(options);
  try {
    auto backend = std::make_unique<Server::EmbeddedBackend>(options);
    std::printf("aerorig: embedded back-end on %s\n", backend->BaseUrl().c_str());
    return backend;
  } catch (const std::exception& e) {
    std::printf("aerorig: the embedded back-end did not start (%s); playing offline\n", e.what());
    return nullptr;
  }
}

Server::ServerOptions BackendCommandOptions(Server::ServerOptions parsed) {
  if (parsed.dataDir.empty()) parsed.dataDir = DefaultDataDir();
  PlatformServices::ServeShippedPictures(parsed);
  return parsed;
}

int RunBackend(Server::ServerOptions parsed) {
  const Server::ServerOptions options = BackendCommandOptions(std::move(parsed));
  std::setvbuf(stdout, nullptr, _IOLBF, 0);
  Platform::Console::SetEcho(true);
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
  try {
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
