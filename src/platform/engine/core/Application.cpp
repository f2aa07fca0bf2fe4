/*
 * Static access to the running program's state, held in two places on the current engine: frame
 * rate, debug flag and version in its ApplicationSettings, links and product identity in an
 * AppState kept through EngineLocal. Reads work without an engine and then give defaults. The
 * setters for the settings go through Engine::Require, which throws std::logic_error when no
 * engine is current, while OpenURL, ActivateDeepLink and Quit then do nothing.
 */
#include "platform/engine/core/Application.hpp"

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"

namespace Platform {

namespace {
// The defaults are static because callers such as version() hand out references into the result,
// which must outlive the call.
const ApplicationSettings& Settings() {
  static const ApplicationSettings kDefaults{};
  Engine* engine = Engine::Current();
  return engine ? engine->settings() : kDefaults;
}
struct AppState {
  std::vector<std::string> urls;
  Event<const std::string&> opened;
  std::string absoluteUrl;
  Event<const std::string&> deepLink;
  std::string identifier = "com.tessarine.aerorigracer";
  std::string productName = "Aerorig Racer";
};
const EngineLocal<AppState> s_opened;

}  // namespace

// Returns a copy: without a stored state the default comes from a temporary AppState that dies
// with the statement.
std::string Application::identifier() {
  const AppState* app = s_opened.Find();
  return app ? app->identifier : AppState{}.identifier;
}
void Application::SetIdentifier(std::string identifier) { s_opened.Get().identifier = std::move(identifier); }

std::string Application::productName() {
  const AppState* app = s_opened.Find();
  return app ? app->productName : AppState{}.productName;
}
void Application::SetProductName(std::string name) { s_opened.Get().productName = std::move(name); }

// The address is stored before the event, so a handler that reads openedUrls() already finds it.
// Repeats are kept: opening a, b, a gives three entries.
void Application::OpenURL(const std::string& url) {
  if (!Engine::Current()) return;
  AppState& opened = s_opened.Get();
  opened.urls.push_back(url);
  opened.opened.Invoke(url);
}

std::vector<std::string> Application::openedUrls() {
  const AppState* opened = s_opened.Find();
  return opened ? opened->urls : std::vector<std::string>{};
}

Event<const std::string&>& Application::urlOpened() { return s_opened.Get().opened; }

const std::string& Application::absoluteURL() {
  static const std::string kNone;
  const AppState* app = s_opened.Find();
  return app ? app->absoluteUrl : kNone;
}

Event<const std::string&>& Application::deepLinkActivated() { return s_opened.Get().deepLink; }

// The link is replaced before the event, so handlers see the new one in absoluteURL().
void Application::ActivateDeepLink(const std::string& url) {
  if (!Engine::Current()) return;
  AppState& app = s_opened.Get();
  app.absoluteUrl = url;
  app.deepLink.Invoke(url);
}

int Application::targetFrameRate() { return Settings().targetFrameRate; }
void Application::SetTargetFrameRate(int framesPerSecond) {
  Engine::Require().settings().targetFrameRate = framesPerSecond;
}

// An engine that is constructed but has not booted does not count as playing.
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
