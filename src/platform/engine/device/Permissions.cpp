/*
 * Plays the player's side of permission requests from scripted answers, grants and counters held
 * per engine. A request settles its answer and any grant at once, and only the callback waits in
 * the main-thread queue. CheckSelfPermission can therefore already return 0 before
 * PermissionGranted has run.
 */
#include "platform/engine/device/Permissions.hpp"

#include <map>
#include <stdexcept>

#include "platform/engine/core/Engine.hpp"
#include "platform/engine/core/EngineLocal.hpp"
#include "platform/engine/core/MainThreadQueue.hpp"

namespace Platform {

namespace {
struct State {
  std::map<std::string, Permissions::Answer> answers;  // what the player answers when asked
  std::map<std::string, bool> granted;
  std::map<std::string, int> requests;
  int settingsOpened = 0;
  bool settingsUnavailable = false;
  bool queriesUnavailable = false;
};

// Null means that nothing has been set yet, which counts as available.
void ThrowWhenUnavailable(const State* state) {
  if (state && state->queriesUnavailable) throw std::runtime_error("the permission bridge is not available");
}
const EngineLocal<State> s_state;
}  // namespace

int Permissions::CheckSelfPermission(const std::string& permission) {
  const State* state = s_state.Find();
  ThrowWhenUnavailable(state);
  if (!state) return -1;
  const auto found = state->granted.find(permission);
  return found != state->granted.end() && found->second ? 0 : -1;
}

void Permissions::RequestUserPermission(const std::string& permission, Callbacks callbacks) {
  State& state = s_state.Get();
  ThrowWhenUnavailable(&state);
  // Counted after the availability check, so a request that throws leaves the count alone.
  ++state.requests[permission];
  const auto found = state.answers.find(permission);
  // A permission with no scripted answer is denied.
  const Answer answer = found == state.answers.end() ? Answer::Denied : found->second;
  if (answer == Answer::Granted) state.granted[permission] = true;
  // The lambda owns its copies, since the caller's string may be gone when it runs. The answer is
  // fixed here too: a SetAnswer before the callback affects only later requests.
  Engine::Require().mainThreadQueue().Post([permission, answer, callbacks = std::move(callbacks)] {
    const auto& call = answer == Answer::Granted  ? callbacks.PermissionGranted
                       : answer == Answer::Denied ? callbacks.PermissionDenied
                                                  : callbacks.PermissionDeniedAndDontAskAgain;
    // A callback may be left out; calling an empty std::function would throw.
    if (call) call(permission);
  });
}

void Permissions::SetAnswer(const std::string& permission, Answer answer) { s_state.Get().answers[permission] = answer; }
// Grants directly, without counting a request or changing the scripted answer.
void Permissions::Grant(const std::string& permission) { s_state.Get().granted[permission] = true; }
int Permissions::Requests(const std::string& permission) {
  const State* state = s_state.Find();
  if (!state) return 0;
  const auto found = state->requests.find(permission);
  return found == state->requests.end() ? 0 : found->second;
}
void Permissions::OpenAppSettings() {
  State& state = s_state.Get();
  // Thrown before the increment, so failed attempts are not counted.
  if (state.settingsUnavailable) throw std::runtime_error("no activity to start the app's settings page from");
  ++state.settingsOpened;
}
void Permissions::SetAppSettingsUnavailable(bool unavailable) { s_state.Get().settingsUnavailable = unavailable; }
void Permissions::SetQueriesUnavailable(bool unavailable) { s_state.Get().queriesUnavailable = unavailable; }
int Permissions::AppSettingsOpened() {
  const State* state = s_state.Find();
  return state ? state->settingsOpened : 0;
}

}  // namespace Platform
