#include "platform/engine/core/Application.hpp"

#include "platform/engine/core/Engine.hpp"

namespace Platform {

namespace {
const ApplicationSettings& Settings() {
  static const ApplicationSettings kDefaults{};
  Engine* engine = Engine::Current();
  return engine ? engine->settings() : kDefaults;
}
}  // namespace

int Application::targetFrameRate() { return Settings().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  Engine::Require().settings().targetFrameRate = framesPerSecond;
}

bool Application::isPlaying() {
  Engine* engine = Engine::Current();
  return engine && engine->booted();
}

bool Application::isDebugBuild() { return Settings().isDebugBuild; }
void Application::SetIsDebugBuild(bool debugBuild) { Engine::Require().settings().isDebugBuild = debugBuild; }

const std::string& Application::version() { return Settings().version; }
void Application::SetVersion(std::string version) { Engine::Require().settings().version = std::move(version); }

void Application::Quit() {
  if (Engine* engine = Engine::Current()) engine->Quit();
}

}  // namespace Platform
